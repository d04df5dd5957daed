#pragma once

// The real game as a separate process whose standard input and output are pipes of the test:
// `torchward --headless --data-dir DATA ... --script -`, fed a script line at a time, its state
// lines read back as they come.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

extern char** environ;

namespace torchward::testing {

class PipedGame {
 public:
  // `options` go between the data directory and the script (e.g. {"--seed", "4"}); the game's
  // standard error goes to the file `errors`.
  PipedGame(const std::filesystem::path& data, const std::filesystem::path& errors,
            const std::vector<std::string>& options = {}) {
    int in[2];
    int out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
      ADD_FAILURE() << "no pipes";
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> command = {TORCHWARD_BINARY, "--headless", "--data-dir",
                                        data.string()};
    command.insert(command.end(), options.begin(), options.end());
    command.insert(command.end(), {"--script", "-"});
    std::vector<char*> argv;
    for (const std::string& argument : command) {
      argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
      ADD_FAILURE() << "cannot start " << argv[0];
      pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    toGame_ = in[1];
    fromGame_ = out[0];
  }
  ~PipedGame() {
    Kill();
    close(toGame_);
    close(fromGame_);
  }
  PipedGame(const PipedGame&) = delete;
  PipedGame& operator=(const PipedGame&) = delete;

  // A write to a game that died fails here (with SIGPIPE ignored by the test) rather than
  // ending the test.
  void Send(const std::string& line) {
    const std::string text = line + "\n";
    ASSERT_EQ(write(toGame_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  // The next line the game prints; empty after half a minute of silence or at its end.
  std::string ReadLine() {
    while (buffered_.find('\n') == std::string::npos) {
      pollfd ready{.fd = fromGame_, .events = POLLIN, .revents = 0};
      if (poll(&ready, 1, 30'000) <= 0) {
        return {};
      }
      char chunk[4096];
      const ssize_t got = read(fromGame_, chunk, sizeof chunk);
      if (got <= 0) {
        return {};
      }
      buffered_.append(chunk, static_cast<std::size_t>(got));
    }
    const std::size_t end = buffered_.find('\n');
    std::string line = buffered_.substr(0, end);
    buffered_.erase(0, end + 1);
    return line;
  }
  // The state the game prints now; null when it printed none.
  nlohmann::json State() {
    Send("state");
    const std::string line = ReadLine();
    EXPECT_FALSE(line.empty()) << "the game answered no state";
    return line.empty() ? nlohmann::json() : nlohmann::json::parse(line);
  }
  // Kills the game at once and returns how it ended.
  int Kill() {
    if (pid_ <= 0) {
      return -1;
    }
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }

 private:
  pid_t pid_ = -1;
  int toGame_ = -1;
  int fromGame_ = -1;
  std::string buffered_;
};

}  // namespace torchward::testing
