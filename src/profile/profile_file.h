#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "profile/user_data.h"

namespace torchward {

// The profile file "userData.bin" in the data directory, and the care taken of it. A save
// is atomic and keeps the previous file as "userData.bin.bak". A file that exists but cannot
// be read as a profile is never lost: a copy is kept as "userData.bin.damaged-<UTC time>" and
// the backup is tried in its place; a backup that decodes becomes the profile file again, one
// that does not is kept aside the same way. A missing file gives way to its backup too, and
// the first load clears away the backup's staging name that a save killed midway left
// behind (the game's start sweeps the temporary files of every write).
class ProfileFile {
 public:
  static constexpr const char* kFileName = "userData.bin";
  static constexpr const char* kBackupName = "userData.bin.bak";

  explicit ProfileFile(std::filesystem::path directory);

  // Whether there is a stored profile to load: the file, or its backup when only that is left.
  bool Exists() const;
  // The stored profile: the file's, else the backup's. None when neither is there or decodes
  // (the file's name is then free for a fresh profile).
  std::optional<UserData> Load();
  // Writes the profile; false (and an error in the log) when it could not be written, in
  // which case the previous file is untouched.
  bool Save(const UserData& profile);
  // Writes the profile as both the file and its backup, so that a password the old file
  // still carried is gone from the disk at once.
  bool SaveScrubbed(const UserData& profile);

  // Whether the last Load() brought the profile back from its backup.
  bool RestoredFromBackup() const { return restoredFromBackup_; }

  std::filesystem::path FilePath() const { return directory_ / kFileName; }
  std::filesystem::path BackupPath() const { return directory_ / kBackupName; }

 private:
  // Removes the backup's staging name that a killed save left.
  void RemoveStagingLeftover();
  // Keeps the unreadable file aside and turns to the backup.
  std::optional<UserData> Recover(const std::optional<std::string>& bytes,
                                  const std::string& reason);
  // The backup's profile, which becomes the profile file again; none when there is no backup
  // or it does not decode (it is then kept aside). `why` opens the log line.
  std::optional<UserData> LoadBackup(const std::string& why);
  // Keeps the file's bytes under "<path>.damaged-<UTC time>" and returns that name; none
  // when it could not.
  std::optional<std::filesystem::path> KeepCopyAside(const std::filesystem::path& path,
                                                     const std::optional<std::string>& bytes);
  static void RemoveQuietly(const std::filesystem::path& path);
  void KeepBackupOfCurrentFile();

  std::filesystem::path StagingPath() const { return BackupPath().string() + ".new"; }

  std::filesystem::path directory_;
  bool leftoverRemoved_ = false;
  // Set when a damaged file could not be moved aside: it must not be saved over.
  bool mustNotOverwrite_ = false;
  bool restoredFromBackup_ = false;
};

}  // namespace torchward
