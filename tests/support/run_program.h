/*
 * Starts a child program with no input, sends its output and error streams to two files in the
 * caller's folder, polls until it ends and returns the exit code with both texts. Files are used
 * instead of pipes, so a child that prints a lot cannot block on a full pipe while the parent
 * waits. A later run in the same folder overwrites both files.
 */
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace torchward::testing {

struct Outcome {
  // Stays -1 when the program could not be started; a real exit code is 0 to 255.
  int exitCode = -1;
  std::string out;
  std::string err;
};

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs a program to its end (killing it after a minute) and collects what it printed.
inline Outcome RunProgram(const std::vector<std::string>& command,
                          const std::filesystem::path& folder) {
  const std::filesystem::path outFile = folder / "stdout.txt";
  const std::filesystem::path errFile = folder / "stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> argv;
  for (const std::string& argument : command) {
    // The pointers refer to the strings in `command`, which outlive the spawn call; the cast only
    // meets its parameter type.
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  Outcome outcome;
  if (spawned != 0) {
    outcome.err = "cannot start " + command[0];
    return outcome;
  }
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Zero means the child is still running.
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      // Reaps the killed child and fills `status`, which the exit code is taken from.
      waitpid(child, &status, 0);
      outcome.err = "killed after a minute\n";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // A death by signal follows the shell's convention: SIGKILL is 9, giving 137.
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  outcome.out = ReadFile(outFile);
  outcome.err += ReadFile(errFile);
  return outcome;
}

}  // namespace torchward::testing
