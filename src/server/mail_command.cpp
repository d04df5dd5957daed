#include "server/mail_command.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace torchward {

namespace {

// Holds SIGPIPE back from this thread while it lives, so that a command which exits without
// reading its mail fails the write (EPIPE) instead of killing the process that is not set to
// ignore the signal; a SIGPIPE raised meanwhile is taken off before the mask goes back.
class SigpipeHeldBack {
 public:
  SigpipeHeldBack() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_, &before_);
  }
  ~SigpipeHeldBack() {
    const timespec now{0, 0};
    while (sigtimedwait(&pipe_, nullptr, &now) == SIGPIPE) {
    }
    pthread_sigmask(SIG_SETMASK, &before_, nullptr);
  }
  SigpipeHeldBack(const SigpipeHeldBack&) = delete;
  SigpipeHeldBack& operator=(const SigpipeHeldBack&) = delete;

 private:
  sigset_t pipe_{};
  sigset_t before_{};
};

// Writes all of `text` to a non-blocking pipe; false when the reader went away first or
// stopped reading until `deadline`.
bool WriteAll(int fd, const std::string& text, std::chrono::steady_clock::time_point deadline) {
  const SigpipeHeldBack heldBack;
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t wrote = write(fd, text.data() + written, text.size() - written);
    if (wrote > 0) {
      written += static_cast<std::size_t>(wrote);
      continue;
    }
    if (wrote < 0 && errno != EINTR && errno != EAGAIN) {
      return false;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      return false;
    }
    pollfd ready{fd, POLLOUT, 0};
    poll(&ready, 1, 10);
  }
  return true;
}

class SpawnSetup {
 public:
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions_);
    posix_spawnattr_init(&attributes_);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attributes_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  // The child reads the pipe as its stdin and writes to the server's stderr (the server's
  // stdout carries its listening line only), and has none of its other files (the database,
  // the sockets); it starts with no signal blocked and SIGPIPE back to its default, whatever
  // the server set for itself.
  void Prepare(int readEnd) {
    posix_spawn_file_actions_adddup2(&actions_, readEnd, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions_, STDERR_FILENO, STDOUT_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes_, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes_, &defaults);
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  const posix_spawn_file_actions_t* Actions() const { return &actions_; }
  const posix_spawnattr_t* Attributes() const { return &attributes_; }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};

std::string DescribeStatus(int status) {
  if (WIFEXITED(status)) {
    return "it exited with " + std::to_string(WEXITSTATUS(status));
  }
  return "it ended by signal " + std::to_string(WTERMSIG(status));
}

}  // namespace

std::string RunMailCommand(const std::vector<std::string>& argv, const std::string& mail,
                           std::chrono::seconds limit) {
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0 || fcntl(pipeEnds[1], F_SETFL, O_NONBLOCK) != 0) {
    return std::string("no pipe: ") + std::strerror(errno);
  }
  SpawnSetup setup;
  setup.Prepare(pipeEnds[0]);
  std::vector<char*> arguments;
  arguments.reserve(argv.size() + 1);
  for (const std::string& argument : argv) {
    arguments.push_back(const_cast<char*>(argument.c_str()));
  }
  arguments.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, arguments[0], setup.Actions(), setup.Attributes(),
                                   arguments.data(), environ);
  close(pipeEnds[0]);
  if (spawned != 0) {
    close(pipeEnds[1]);
    return "cannot start " + argv[0] + ": " + std::strerror(spawned);
  }
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // A command that stops reading early is judged by its exit status alone.
  WriteAll(pipeEnds[1], mail, deadline);
  close(pipeEnds[1]);
  int status = 0;
  for (;;) {
    const pid_t waited = waitpid(child, &status, WNOHANG);
    if (waited == child) {
      break;
    }
    if (waited < 0 && errno != EINTR) {
      return std::string("cannot wait for it: ") + std::strerror(errno);
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return "it ran past " + std::to_string(limit.count()) + " s and was killed";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? std::string() : DescribeStatus(status);
}

}  // namespace torchward
