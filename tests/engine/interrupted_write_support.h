#pragma once

// What tests of interrupted writes need: the id of a process that no longer runs, as a writer
// killed midway leaves behind, and a folder flush that fails.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "engine/atomic_file.h"

namespace torchward::testing {

// The id of a child process that has exited and been reaped, so no process runs under it.
inline long long IdOfAFinishedProcess() {
  const pid_t child = fork();
  if (child == 0) {
    _exit(0);
  }
  waitpid(child, nullptr, 0);
  return child;
}

// While it lives, every atomic write fails to flush its folder after the rename.
class FailingFolderSync {
 public:
  FailingFolderSync() : previous_(engine::ReplaceFolderSyncForTesting(&Fail)) {}
  ~FailingFolderSync() { engine::ReplaceFolderSyncForTesting(previous_); }
  FailingFolderSync(const FailingFolderSync&) = delete;
  FailingFolderSync& operator=(const FailingFolderSync&) = delete;

 private:
  static std::error_code Fail(const std::filesystem::path&) {
    return {EIO, std::generic_category()};
  }

  engine::FolderSyncFunction previous_;
};

}  // namespace torchward::testing
