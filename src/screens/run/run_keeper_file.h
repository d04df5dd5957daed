#pragma once

#include <filesystem>
#include <optional>

#include "board/run_snapshot.h"

namespace torchward {

// The run in progress on disk: "run.json" in the data directory, written atomically at the end
// of every turn and removed when the run ends or a new one starts. A file that does not read
// as a run is set aside, never read again.
class RunKeeperFile {
 public:
  // The file in the current data directory.
  RunKeeperFile();
  explicit RunKeeperFile(std::filesystem::path file) : file_(std::move(file)) {}

  const std::filesystem::path& Path() const { return file_; }
  bool Exists() const;
  // The saved run; none when there is none or when it is damaged (then set aside, with a
  // warning).
  std::optional<RunSnapshot> Load() const;
  // False, with the reason in the log, when the file could not be written or the run would not
  // read back; the last saved run then stays as it was.
  bool Save(const RunSnapshot& snapshot) const;
  // The same, with the writer of the runs saved before, which writes only what changed since.
  bool Save(const RunSnapshot& snapshot, RunSnapshotWriter& writer) const;
  void Discard() const;

 private:
  std::filesystem::path file_;
};

}  // namespace torchward
