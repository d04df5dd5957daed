#pragma once

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace torchward::testing {

// A program a test runs, owned like memory: the owner's end kills it (SIGKILL) and reaps it,
// whatever the test did, and the kernel sends it `deathSignal` when the thread that started it
// ends first, so that no child outlives a test program that fails an assertion, aborts, crashes
// or is killed. Precondition: started from a thread that outlives it (a test's own thread).
class ChildProcess {
 public:
  struct Options {
    // Where stdout and stderr go, appended (one file for both when they are the same); stdin
    // is /dev/null.
    std::filesystem::path out;
    std::filesystem::path err;
    // Sent when the starting thread ends: SIGKILL, or a signal the program ends cleanly on.
    int deathSignal = SIGKILL;
    // The user and group to run as, when given (a test program running as root).
    std::optional<std::pair<uid_t, gid_t>> account;
  };

  ChildProcess() = default;
  // Starts `command` (its first word a path to the program); throws std::runtime_error when it
  // cannot. A program that cannot be executed after all ends with 127.
  ChildProcess(const std::vector<std::string>& command, const Options& options) {
    if (command.empty() || access(command[0].c_str(), X_OK) != 0) {
      throw std::runtime_error("cannot start " + (command.empty() ? "nothing" : command[0]));
    }
    // Everything the child needs is made before the fork: between fork and exec it may only
    // make system calls, since other threads of the test program may hold any lock.
    std::vector<char*> argv;
    for (const std::string& argument : command) {
      argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const std::string out = options.out.string();
    const std::string err = options.err.string();
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ < 0) {
      throw std::runtime_error("cannot fork for " + command[0]);
    }
    if (pid_ == 0) {
      RunChild(argv, out, err, options, parent);
    }
  }

  ~ChildProcess() { Kill(); }
  ChildProcess(ChildProcess&& other) noexcept
      : pid_(std::exchange(other.pid_, -1)), exitCode_(other.exitCode_) {}
  ChildProcess& operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
      Kill();
      pid_ = std::exchange(other.pid_, -1);
      exitCode_ = other.exitCode_;
    }
    return *this;
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Running() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }

  // Whether it has ended, reaping it if so; its exit code is then ExitCode().
  bool Ended() {
    int status = 0;
    if (pid_ > 0 && waitpid(pid_, &status, WNOHANG) == pid_) {
      Reaped(status);
    }
    return pid_ <= 0;
  }
  // Waits for its end; returns the exit code (128 + the signal that ended it).
  int Wait() {
    int status = 0;
    if (pid_ > 0 && waitpid(pid_, &status, 0) == pid_) {
      Reaped(status);
    }
    return exitCode_;
  }
  // Sends `signal` and waits for the end; SIGKILL after `grace`, so that a child that will not
  // end fails its test on the exit code instead of hanging it. Returns the exit code.
  int End(int signal, std::chrono::milliseconds grace) {
    if (pid_ <= 0) {
      return exitCode_;
    }
    kill(pid_, signal);
    const auto deadline = std::chrono::steady_clock::now() + grace;
    while (!Ended()) {
      if (std::chrono::steady_clock::now() >= deadline) {
        kill(pid_, SIGKILL);
        return Wait();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return exitCode_;
  }
  void Kill() { End(SIGKILL, std::chrono::minutes(1)); }
  // The exit code of the last end, -1 before any.
  int ExitCode() const { return exitCode_; }

 private:
  [[noreturn]] static void RunChild(const std::vector<char*>& argv, const std::string& out,
                                    const std::string& err, const Options& options, pid_t parent) {
    const int in = open("/dev/null", O_RDONLY);
    const int outFile = open(out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    const int errFile =
        err == out ? outFile : open(err.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (in < 0 || outFile < 0 || errFile < 0 || dup2(in, 0) < 0 || dup2(outFile, 1) < 0 ||
        dup2(errFile, 2) < 0) {
      _exit(127);
    }
    // Nothing else of the test program's (its sockets, its database connections) goes along.
    close_range(3, ~0U, 0);
    if (options.account && (setgroups(0, nullptr) != 0 || setgid(options.account->second) != 0 ||
                            setuid(options.account->first) != 0)) {
      _exit(127);
    }
    // After the change of user, which clears it; a parent already gone is not waited for.
    if (prctl(PR_SET_PDEATHSIG, options.deathSignal) != 0 || getppid() != parent) {
      _exit(127);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  void Reaped(int status) {
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    pid_ = -1;
  }

  pid_t pid_ = -1;
  int exitCode_ = -1;
};

}  // namespace torchward::testing
