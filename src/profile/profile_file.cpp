#include "profile/profile_file.h"

#include <span>
#include <system_error>

#include "engine/atomic_file.h"
#include "engine/damaged_file_copy.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/system_files.h"
#include "profile/nrbf_error.h"
#include "profile/nrbf_profile_decoder.h"
#include "profile/nrbf_profile_encoder.h"

namespace torchward {
namespace {

std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

bool IsThere(const std::filesystem::path& path) {
  return engine::FileExists(path);
}

}  // namespace

ProfileFile::ProfileFile(std::filesystem::path directory) : directory_(std::move(directory)) {}

bool ProfileFile::Exists() const {
  return IsThere(FilePath()) || IsThere(BackupPath());
}

std::optional<UserData> ProfileFile::Load() {
  if (!leftoverRemoved_) {
    RemoveStagingLeftover();
    leftoverRemoved_ = true;
  }
  const std::optional<std::string> bytes = engine::ReadWholeFile(FilePath());
  if (!bytes) {
    if (!IsThere(FilePath())) {
      // Nothing to keep aside and nothing in the way of a save. A backup left on its own
      // still holds the player's progress, which the second save from now would replace.
      return LoadBackup("The profile file " + FilePath().string() + " is missing");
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
  if (std::optional<UserData> profile = LoadBackup("The profile file is damaged")) {
    return profile;
  }
  // Nothing to restore: the damaged file's copy is safe, so its name is free for a fresh one.
  RemoveQuietly(FilePath());
  return std::nullopt;
}

std::optional<UserData> ProfileFile::LoadBackup(const std::string& why) {
  const std::optional<std::string> backup = engine::ReadWholeFile(BackupPath());
  if (!backup) {
    return std::nullopt;
  }
  std::optional<UserData> profile;
  try {
    profile = DecodeUserData(Bytes(*backup));
  } catch (const std::exception& error) {
    // Kept aside too, or the second save from now would replace it.
    const std::optional<std::filesystem::path> keptBackup = KeepCopyAside(BackupPath(), backup);
    if (keptBackup) {
      RemoveQuietly(BackupPath());
    }
    engine::Log::Error(why + " and its backup cannot be read (" + error.what() + ")" +
                       (keptBackup ? "; the backup is kept as " + keptBackup->string() : ""));
    return std::nullopt;
  }
  engine::Log::Warning(why + "; loaded the profile from " + BackupPath().string());
  restoredFromBackup_ = true;
  // The backup becomes the profile file again in one step, so the file is there for the next
  // screen, and the next save keeps the backup's bytes as the backup.
  try {
    engine::WriteFileAtomically(FilePath(), *backup);
  } catch (const std::exception& error) {
    // The profile is loaded all the same; the backup itself stays until a save succeeds.
    engine::Log::Error(std::string("Cannot restore the profile file from its backup: ") +
                       error.what());
  }
  return profile;
}

void ProfileFile::RemoveStagingLeftover() {
  // A save killed after linking the backup's staging name leaves it; its bytes are those of
  // the file or of the backup, which both still stand.
  if (IsThere(StagingPath()) && !engine::RemoveFile(StagingPath())) {
    engine::Log::Plain("Removed " + StagingPath().string() +
                       ", which an interrupted save of the profile left behind");
  }
}

std::optional<std::filesystem::path> ProfileFile::KeepCopyAside(
    const std::filesystem::path& path, const std::optional<std::string>& bytes) {
  std::string whyNot;
  if (std::optional<std::filesystem::path> kept = engine::KeepDamagedCopy(path, bytes, whyNot)) {
    return kept;
  }
  if (!bytes) {
    // Its bytes are unknown, so only the name can move; nothing then stands in its place.
    const std::filesystem::path target = engine::FreeDamagedCopyName(path);
    const std::error_code renameFailed = engine::RenameFile(path, target);
    if (!renameFailed) {
      return target;
    }
    whyNot += ", nor rename it (" + renameFailed.message() + ")";
  }
  engine::Log::Error("Cannot keep " + path.string() + " aside: " + whyNot);
  return std::nullopt;
}

void ProfileFile::RemoveQuietly(const std::filesystem::path& path) {
  engine::RemoveFile(path);
}

void ProfileFile::KeepBackupOfCurrentFile() {
  if (!IsThere(FilePath())) {
    return;
  }
  // A hard link keeps the old file's contents under the backup name at no cost; the atomic
  // write that follows replaces only the main name.
  const std::filesystem::path staging = StagingPath();
  RemoveQuietly(staging);
  if (const std::error_code linkFailed = engine::HardLink(FilePath(), staging); !linkFailed) {
    const std::error_code error = engine::RenameFile(staging, BackupPath());
    // When the backup already is another name of the file (a save killed before it wrote the
    // new file), the rename does nothing and reports success: the backup is right, but the
    // staging name stays unless removed.
    RemoveQuietly(staging);
    if (!error) {
      return;
    }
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
