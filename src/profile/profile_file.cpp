#include "profile/profile_file.h"

#include <unistd.h>

#include <chrono>
#include <ctime>
#include <span>
#include <system_error>

#include "engine/atomic_file.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "profile/nrbf_error.h"
#include "profile/nrbf_profile_decoder.h"
#include "profile/nrbf_profile_encoder.h"

namespace torchward {
namespace {

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

ProfileFile::ProfileFile(std::filesystem::path directory) : directory_(std::move(directory)) {}

bool ProfileFile::Exists() const {
  std::error_code error;
  return std::filesystem::exists(FilePath(), error);
}

std::optional<UserData> ProfileFile::Load() {
  const std::optional<std::string> bytes = engine::ReadWholeFile(FilePath());
  if (!bytes) {
    if (!Exists()) {
      return std::nullopt;  // nothing there to keep aside, and nothing in the way of a save
    }
    return Recover(std::nullopt, "it cannot be read");
  }
  try {
    return DecodeUserData(Bytes(*bytes));
  } catch (const std::exception& error) {
    // A graph whose root is not a profile is handled the same way: one changed byte in the
    // class name reads like that, and the backup may still hold the player's profile.
    return Recover(bytes, error.what());
  }
}

std::optional<UserData> ProfileFile::Recover(const std::optional<std::string>& bytes,
                                             const std::string& reason) {
  const std::optional<std::filesystem::path> kept = KeepCopyAside(FilePath(), bytes);
  if (!kept) {
    mustNotOverwrite_ = true;
    engine::Log::Error("The profile file is damaged (" + reason +
                       ") and cannot be kept aside; it will not be saved over");
    return std::nullopt;
  }
  engine::Log::Error("The profile file is damaged (" + reason + "); it is kept as " +
                     kept->string());
  const std::optional<std::string> backup = engine::ReadWholeFile(BackupPath());
  if (backup) {
    try {
      UserData profile = DecodeUserData(Bytes(*backup));
      engine::Log::Warning("Loaded the profile from " + BackupPath().string());
      // The backup replaces the damaged file in one step, so the profile file never goes
      // missing (the next screen would start afresh and push the backup out).
      engine::WriteFileAtomically(FilePath(), *backup);
      return profile;
    } catch (const std::exception& error) {
      // Kept aside too, or the second save from now would replace it.
      const std::optional<std::filesystem::path> keptBackup = KeepCopyAside(BackupPath(), backup);
      if (keptBackup) {
        RemoveQuietly(BackupPath());
      }
      engine::Log::Error("The profile backup cannot be read either (" + std::string(error.what()) +
                         ")" + (keptBackup ? "; it is kept as " + keptBackup->string() : ""));
    }
  }
  // Nothing to restore: the damaged file's copy is safe, so its name is free for a fresh one.
  RemoveQuietly(FilePath());
  return std::nullopt;
}

std::optional<std::filesystem::path> ProfileFile::KeepCopyAside(
    const std::filesystem::path& path, const std::optional<std::string>& bytes) {
  const std::filesystem::path damaged = path.string() + ".damaged-" + UtcStamp();
  std::filesystem::path target = damaged;
  for (int n = 2; std::filesystem::exists(target); ++n) {
    target = damaged.string() + "-" + std::to_string(n);
  }
  // A hard link keeps the very bytes under the new name without a moment in which neither
  // name holds them; a copy serves where links are not allowed.
  if (::link(path.c_str(), target.c_str()) == 0) {
    return target;
  }
  try {
    if (bytes) {
      engine::WriteFileAtomically(target, *bytes);
    } else {
      std::filesystem::rename(path, target);
    }
    return target;
  } catch (const std::exception& error) {
    engine::Log::Error("Cannot keep " + path.string() + " aside: " + error.what());
    return std::nullopt;
  }
}

void ProfileFile::RemoveQuietly(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

void ProfileFile::KeepBackupOfCurrentFile() {
  if (!Exists()) {
    return;
  }
  // A hard link keeps the old file's contents under the backup name at no cost; the atomic
  // write that follows replaces only the main name.
  const std::filesystem::path staging = BackupPath().string() + ".new";
  std::error_code ignored;
  std::filesystem::remove(staging, ignored);
  if (::link(FilePath().c_str(), staging.c_str()) == 0) {
    std::error_code error;
    std::filesystem::rename(staging, BackupPath(), error);
    if (!error) {
      return;
    }
    std::filesystem::remove(staging, ignored);
  }
  if (const std::optional<std::string> old = engine::ReadWholeFile(FilePath())) {
    engine::WriteFileAtomically(BackupPath(), *old);
  }
}

bool ProfileFile::SaveScrubbed(const UserData& profile) {
  if (mustNotOverwrite_) {
    return false;
  }
  UserData stored = profile;
  stored.password = std::string();
  const std::vector<std::uint8_t> bytes = EncodeUserData(stored);
  const std::string_view contents(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  try {
    // The backup first: until both are rewritten, the old password must not survive in either.
    engine::WriteFileAtomically(BackupPath(), contents);
    engine::WriteFileAtomically(FilePath(), contents);
    return true;
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("Cannot save the profile: ") + error.what());
    return false;
  }
}

bool ProfileFile::Save(const UserData& profile) {
  if (mustNotOverwrite_) {
    engine::Log::Error("The profile is not saved: the damaged profile file is still in the way");
    return false;
  }
  UserData stored = profile;
  stored.password = std::string();  // the password lives in the credential store only
  const std::vector<std::uint8_t> bytes = EncodeUserData(stored);
  try {
    engine::Paths::MakePrivateDirectory(directory_);
    KeepBackupOfCurrentFile();
    engine::WriteFileAtomically(
        FilePath(), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return true;
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("Cannot save the profile: ") + error.what());
    return false;
  }
}

}  // namespace torchward
