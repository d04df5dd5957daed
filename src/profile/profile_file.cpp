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
    KeepAside("it cannot be read");
    return LoadBackup();
  }
  try {
    return DecodeUserData(Bytes(*bytes));
  } catch (const NrbfError& error) {
    if (error.Kind() == NrbfErrorKind::kNotAProfile) {
      engine::Log::Warning(std::string("The profile file holds no profile: ") + error.what());
      return std::nullopt;
    }
    KeepAside(error.what());
    return LoadBackup();
  }
}

std::optional<UserData> ProfileFile::LoadBackup() {
  const std::optional<std::string> bytes = engine::ReadWholeFile(BackupPath());
  if (!bytes) {
    return std::nullopt;
  }
  try {
    UserData profile = DecodeUserData(Bytes(*bytes));
    engine::Log::Warning("Loaded the profile from " + BackupPath().string());
    RestoreFromBackup(*bytes);
    return profile;
  } catch (const NrbfError& error) {
    engine::Log::Error("The profile backup cannot be read either: " + std::string(error.what()));
    return std::nullopt;
  }
}

void ProfileFile::RestoreFromBackup(const std::string& bytes) {
  // Without a profile file the next screen would start afresh, and its first save would
  // replace the backup with that fresh profile.
  if (mustNotOverwrite_) {
    return;
  }
  try {
    engine::WriteFileAtomically(FilePath(), bytes);
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("The profile backup cannot be restored: ") + error.what());
  }
}

bool ProfileFile::KeepAside(const std::string& reason) {
  const std::filesystem::path damaged = FilePath().string() + ".damaged-" + UtcStamp();
  std::filesystem::path target = damaged;
  for (int n = 2; std::filesystem::exists(target); ++n) {
    target = damaged.string() + "-" + std::to_string(n);
  }
  std::error_code error;
  std::filesystem::rename(FilePath(), target, error);
  if (error) {
    mustNotOverwrite_ = true;
    engine::Log::Error("The profile file is damaged (" + reason + ") and cannot be moved aside (" +
                       error.message() + "); it will not be saved over");
    return false;
  }
  engine::Log::Error("The profile file is damaged (" + reason + "); it is kept as " +
                     target.string());
  return true;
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
