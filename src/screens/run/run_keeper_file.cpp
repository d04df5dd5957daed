/*
 * Keeps the unfinished run as one file and reports expected failures as an empty or false result
 * plus a log line. Loading moves an unusable file out of the way, while saving checks the snapshot
 * before it touches the disk. No run is cached here, so each call works from the path alone.
 */
#include "screens/run/run_keeper_file.h"

#include <exception>
#include <string>
#include <system_error>

#include "engine/atomic_file.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "screens/run/run_file_aside.h"

namespace torchward {

RunKeeperFile::RunKeeperFile() : RunKeeperFile(engine::Paths::DataDirectory() / "run.json") {}

bool RunKeeperFile::Exists() const {
  return engine::FileExists(file_);
}

std::optional<RunSnapshot> RunKeeperFile::Load() const {
  if (!Exists()) {
    return std::nullopt;
  }
  const std::optional<std::string> text = engine::ReadWholeFile(file_);
  if (!text) {
    SetDamagedFileAside(file_, "it cannot be read");
    return std::nullopt;
  }
  try {
    return RunSnapshotFromJson(*text);
  } catch (const RunSnapshotError& error) {
    SetDamagedFileAside(file_, error.what());
    return std::nullopt;
  }
}

bool RunKeeperFile::Save(const RunSnapshot& snapshot) const {
  RunSnapshotWriter writer;
  // A new writer has no earlier run to build on, so this overload suits a single save rather than
  // one every turn.
  return Save(snapshot, writer);
}

bool RunKeeperFile::Save(const RunSnapshot& snapshot, RunSnapshotWriter& writer) const {
  try {
    // A run that would not read back must not take the place of the last one that does.
    CheckRunSnapshot(snapshot);
  } catch (const RunSnapshotError& error) {
    engine::Log::Error(std::string("The run in progress is not saved: ") + error.what());
    return false;
  }
  try {
    // The folder has to exist before the file is written; making it inside the try turns its
    // failure into false as well.
    engine::Paths::MakePrivateDirectory(file_.parent_path());
    engine::WriteFileAtomically(file_, writer.Write(snapshot));
    return true;
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("The run in progress could not be saved: ") + error.what());
    return false;
  }
}

void RunKeeperFile::Discard() const {
  // An error code tests true only when it holds a failure. It is logged and not passed on, so the
  // caller goes on as if the run were gone.
  if (const std::error_code error = engine::RemoveFile(file_)) {
    engine::Log::Error("The finished run's file " + file_.string() +
                       " could not be removed: " + error.message());
  }
}

}  // namespace torchward
