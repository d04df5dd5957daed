#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/temporary_directory.h"

extern char** environ;

namespace torchward::testing {

// The torchward-server the tests were built beside; null in a build of the tests without it.
#ifdef TORCHWARD_SERVER_BINARY
inline constexpr const char* kServerBinary = TORCHWARD_SERVER_BINARY;
#else
inline constexpr const char* kServerBinary = nullptr;
#endif

// A torchward-server (or any program that prints "torchward-server: listening on URL" once it
// listens) run as a real process for a test. It owns a fresh data folder for the database,
// config and outbox, kept across restarts so that a test can kill the server and start it
// again on the same files. The process is killed when the object goes.
//
//   ServerProcess server;
//   const std::string url = server.Start(TORCHWARD_SERVER_BINARY,
//       {"--listen", "127.0.0.1:0", "--title-id", "T", "--db", server.File("db.sqlite")});
//   ...; server.Kill9(); server.Start(...same...); ...; EXPECT_EQ(server.Stop(), 0);
class ServerProcess {
 public:
  ServerProcess() = default;
  ~ServerProcess() {
    if (Running()) {
      Kill9();
    }
  }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // Starts `binary` with `arguments` and waits (at most `wait`) for its listening line; returns
  // the URL it names ("http://127.0.0.1:40123"). Throws std::runtime_error, with what the
  // program wrote to stderr, when it ends or stays silent instead. Precondition: not running.
  std::string Start(const std::filesystem::path& binary, const std::vector<std::string>& arguments,
                    std::chrono::seconds wait = std::chrono::seconds(60)) {
    if (Running()) {
      throw std::runtime_error("the server is already running");
    }
    ++starts_;
    const std::filesystem::path out = OutputFile();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, ErrorFile().c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> command{binary.string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : command) {
      argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      pid_ = -1;
      throw std::runtime_error("cannot start " + binary.string());
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    constexpr std::string_view kListening = "torchward-server: listening on ";
    while (std::chrono::steady_clock::now() < deadline) {
      const std::string printed = ReadText(out);
      if (const auto at = printed.find(kListening); at != std::string::npos) {
        const auto end = printed.find('\n', at);
        if (end != std::string::npos) {
          url_ = printed.substr(at + kListening.size(), end - at - kListening.size());
          return url_;
        }
      }
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        lastExit_ = ExitCodeOf(status);
        throw std::runtime_error("the server ended (" + std::to_string(lastExit_) +
                                 ") before listening: " + ErrorOutput());
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Kill9();
    throw std::runtime_error("the server did not report listening: " + ErrorOutput());
  }

  // SIGTERM, then waits for the end; returns the exit code (128 + signal when ended by one).
  int Stop() { return EndWith(SIGTERM); }
  // SIGKILL at once, as a crash or a power cut would end it; waits for the end.
  void Kill9() { EndWith(SIGKILL); }

  bool Running() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  // The URL of the last start, "scheme://host:port".
  const std::string& Url() const { return url_; }
  int Port() const { return std::stoi(url_.substr(url_.rfind(':') + 1)); }
  const std::filesystem::path& DataDir() const { return folder_.Path(); }
  // A file in the data folder, as an argument.
  std::string File(const std::string& name) const { return (folder_.Path() / name).string(); }
  // What the latest start wrote to stdout so far: the listening line, and nothing else.
  std::string Output() const { return ReadText(OutputFile()); }
  // What the latest start wrote to stderr so far.
  std::string ErrorOutput() const { return ReadText(ErrorFile()); }
  std::optional<int> LastExitCode() const {
    return lastExit_ < 0 ? std::nullopt : std::optional(lastExit_);
  }

 private:
  static std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static int ExitCodeOf(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  std::filesystem::path OutputFile() const {
    return folder_.Path() / ("server-" + std::to_string(starts_) + ".out");
  }
  std::filesystem::path ErrorFile() const {
    return folder_.Path() / ("server-" + std::to_string(starts_) + ".err");
  }
  int EndWith(int signal) {
    if (!Running()) {
      return lastExit_;
    }
    kill(pid_, signal);
    int status = 0;
    // A server that does not end within half a minute of SIGTERM is killed: the test fails on
    // its exit code instead of hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (waitpid(pid_, &status, WNOHANG) != pid_) {
      if (std::chrono::steady_clock::now() >= deadline) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    pid_ = -1;
    lastExit_ = ExitCodeOf(status);
    return lastExit_;
  }

  TemporaryDirectory folder_;
  pid_t pid_ = -1;
  int starts_ = 0;
  int lastExit_ = -1;
  std::string url_;
};

}  // namespace torchward::testing
