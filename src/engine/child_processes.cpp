/*
 * Spreads work over forked children and brings each result back as bytes through a pipe of its
 * own. The parent starts all the children before it reads from the first, so they run side by
 * side, and it then drains and reaps them in index order. A child that finishes early simply
 * waits, as a blocked writer or a zombie, for its turn.
 */
#include "engine/child_processes.h"

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <system_error>

namespace torchward::engine {
namespace {

struct Child {
  pid_t id = -1;
  int output = -1;
};

bool WriteAll(int descriptor, const std::string& text) {
  std::size_t sent = 0;
  while (sent < text.size()) {
    const ssize_t wrote = write(descriptor, text.data() + sent, text.size() - sent);
    if (wrote < 0 && errno == EINTR) {
      continue;
    }
    if (wrote <= 0) {
      return false;
    }
    sent += static_cast<std::size_t>(wrote);
  }
  return true;
}

std::string ReadAll(int descriptor) {
  std::string text;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = read(descriptor, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      return text;
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
}

[[noreturn]] void RunChild(int output, int index, const std::function<std::string(int)>& work) {
  int status = 1;
  try {
    // The first byte says the work finished; a child that dies midway leaves none.
    status = WriteAll(output, "+" + work(index)) ? 0 : 1;
  } catch (const std::exception&) {
    status = 1;
  }
  close(output);
  _exit(status);
}

}  // namespace

int UsableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) {
    return 1;
  }
  const int count = CPU_COUNT(&set);
  return count > 0 ? count : 1;
}

std::vector<std::optional<std::string>> RunInChildProcesses(
    int count, const std::function<std::string(int)>& work) {
  std::vector<Child> children;
  for (int index = 0; index < count; ++index) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
      throw std::system_error(errno, std::generic_category(), "cannot make a pipe");
    }
    const pid_t id = fork();
    if (id == 0) {
      close(pipeEnds[0]);
      for (const Child& earlier : children) {
        close(earlier.output);
      }
      RunChild(pipeEnds[1], index, work);
    }
    // The parent must drop its writing end before the next fork: a copy left open here or in a
    // later child would keep ReadAll from seeing the end of the output.
    close(pipeEnds[1]);
    if (id < 0) {
      close(pipeEnds[0]);
      throw std::system_error(errno, std::generic_category(), "cannot start a child process");
    }
    children.push_back({id, pipeEnds[0]});
  }
  std::vector<std::optional<std::string>> results;
  for (const Child& child : children) {
    // Read before waiting: a child whose result is larger than the pipe holds blocks in write
    // until someone reads, so waiting first would hang both.
    std::string text = ReadAll(child.output);
    close(child.output);
    int status = 0;
    while (waitpid(child.id, &status, 0) < 0 && errno == EINTR) {
    }
    // An empty result arrives as "+" and becomes an empty string, while a child that wrote nothing
    // gives nullopt.
    const bool finished = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !text.empty();
    results.push_back(finished ? std::optional<std::string>(text.substr(1)) : std::nullopt);
  }
  return results;
}

}  // namespace torchward::engine
