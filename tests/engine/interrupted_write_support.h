#pragma once

// What tests of interrupted writes need: the id of a process that no longer runs, as a writer
// killed midway leaves behind, and one that still runs, as another game at work would.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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

// A child process that waits until this object ends it.
class RunningProcess {
 public:
  RunningProcess() : id_(fork()) {
    if (id_ == 0) {
      for (;;) {
        pause();
      }
    }
  }
  ~RunningProcess() {
    if (id_ > 0) {  // never -1: that would signal every process
      kill(id_, SIGKILL);
      waitpid(id_, nullptr, 0);
    }
  }
  RunningProcess(const RunningProcess&) = delete;
  RunningProcess& operator=(const RunningProcess&) = delete;

  long long Id() const { return id_; }

 private:
  pid_t id_;
};

}  // namespace torchward::testing
