#pragma once

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/child_process.h"
#include "support/temporary_directory.h"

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
// again on the same files. The process is killed and reaped when the object goes, and dies
// with the test program when that aborts or is killed (ChildProcess).
//
//   ServerProcess server;
//   const std::string url = server.Start(TORCHWARD_SERVER_BINARY,
//       {"--listen", "127.0.0.1:0", "--title-id", "T", "--db", server.File("db.sqlite")});
//   ...; server.Kill9(); server.Start(...same...); ...; EXPECT_EQ(server.Stop(), 0);
class ServerProcess {
 public:
  ServerProcess() = default;
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // Starts `binary` with `arguments` and waits (at most `wait`) for its listening line; returns
  // the URL it names ("http://127.0.0.1:40123"). Throws std::runtime_error, with what the
  // program wrote to stderr, when it ends or stays silent instead. Precondition: not running,
  // and called from the thread that owns this object (the server is tied to it).
  std::string Start(const std::filesystem::path& binary, const std::vector<std::string>& arguments,
                    std::chrono::seconds wait = std::chrono::seconds(60)) {
    if (Running()) {
      throw std::runtime_error("the server is already running");
    }
    ++starts_;
    std::vector<std::string> command{binary.string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    child_ = ChildProcess(command, {OutputFile(), ErrorFile(), SIGKILL, std::nullopt});
    const auto deadline = std::chrono::steady_clock::now() + wait;
    constexpr std::string_view kListening = "torchward-server: listening on ";
    while (std::chrono::steady_clock::now() < deadline) {
      const std::string printed = ReadText(OutputFile());
      if (const auto at = printed.find(kListening); at != std::string::npos) {
        const auto end = printed.find('\n', at);
        if (end != std::string::npos) {
          url_ = printed.substr(at + kListening.size(), end - at - kListening.size());
          return url_;
        }
      }
      if (child_.Ended()) {
        throw std::runtime_error("the server ended (" + std::to_string(child_.ExitCode()) +
                                 ") before listening: " + ErrorOutput());
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Kill9();
    throw std::runtime_error("the server did not report listening: " + ErrorOutput());
  }

  // SIGTERM, then waits for the end; returns the exit code (128 + signal when ended by one). A
  // server that does not end within half a minute is killed: the test fails on its exit code
  // instead of hanging.
  int Stop() { return child_.End(SIGTERM, std::chrono::seconds(30)); }
  // SIGKILL at once, as a crash or a power cut would end it; waits for the end.
  void Kill9() { child_.Kill(); }

  bool Running() const { return child_.Running(); }
  pid_t Pid() const { return child_.Pid(); }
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
    return child_.ExitCode() < 0 ? std::nullopt : std::optional(child_.ExitCode());
  }

 private:
  static std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::filesystem::path OutputFile() const {
    return folder_.Path() / ("server-" + std::to_string(starts_) + ".out");
  }
  std::filesystem::path ErrorFile() const {
    return folder_.Path() / ("server-" + std::to_string(starts_) + ".err");
  }

  TemporaryDirectory folder_;
  int starts_ = 0;
  std::string url_;
  // Last, so that the server is gone before its folder.
  ChildProcess child_;
};

}  // namespace torchward::testing
