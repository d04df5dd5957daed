#include "engine/system_process.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <system_error>

namespace torchward::engine {

long long CurrentProcessId() {
  return getpid();
}

bool ProcessIsRunning(long long id) {
  // 0 and negative ids would name process groups, not a process.
  if (id <= 0 || id > std::numeric_limits<pid_t>::max()) {
    return false;
  }
  // Signal 0 checks only whether it could be sent; a process we may not signal still runs.
  return kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM;
}

std::filesystem::path ExecutablePath(const char* argv0) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error && !path.empty()) {
    return path;
  }
  path = std::filesystem::absolute(argv0 != nullptr ? argv0 : "", error);
  return error ? std::filesystem::path() : path;
}

}  // namespace torchward::engine
