#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "profile/user_data.h"

namespace torchward {

// The profile file "userData.bin" in the data directory, and the care taken of it. A save
// is atomic and keeps the previous file as "userData.bin.bak". A file that exists but cannot
// be decoded is never overwritten or deleted: it is moved aside as
// "userData.bin.damaged-<UTC time>" and the backup is tried in its place; a backup that
// decodes becomes the profile file again.
class ProfileFile {
 public:
  static constexpr const char* kFileName = "userData.bin";
  static constexpr const char* kBackupName = "userData.bin.bak";

  explicit ProfileFile(std::filesystem::path directory);

  bool Exists() const;
  // The stored profile. None when the file is missing, holds a graph whose root is not a
  // profile (it may then be saved over), or is damaged and no backup decodes.
  std::optional<UserData> Load();
  // Writes the profile; false (and an error in the log) when it could not be written, in
  // which case the previous file is untouched.
  bool Save(const UserData& profile);
  // Writes the profile as both the file and its backup, so that a password the old file
  // still carried is gone from the disk at once.
  bool SaveScrubbed(const UserData& profile);

  std::filesystem::path FilePath() const { return directory_ / kFileName; }
  std::filesystem::path BackupPath() const { return directory_ / kBackupName; }

 private:
  std::optional<UserData> LoadBackup();
  // Writes the backup's bytes back as the profile file, unless the damaged file is still there.
  void RestoreFromBackup(const std::string& bytes);
  // Moves the damaged file aside; false when it could not be moved.
  bool KeepAside(const std::string& reason);
  void KeepBackupOfCurrentFile();

  std::filesystem::path directory_;
  // Set when a damaged file could not be moved aside: it must not be saved over.
  bool mustNotOverwrite_ = false;
};

}  // namespace torchward
