#include "server_bench_disk.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <system_error>
#include <vector>

namespace torchward::bench {

SyncLatency ProbeSync(const std::filesystem::path& folder, int count) {
  // A scratch file overwritten in place on purpose: the in-place write and its sync are what
  // is timed, and nothing reads the file.
  const std::filesystem::path file = folder / "sync-probe";
  const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    throw std::system_error(errno, std::generic_category(), "cannot open " + file.string());
  }
  const std::string block(4096, 'x');
  std::vector<double> times;
  int error = 0;
  for (int i = 0; i < count && error == 0; ++i) {
    const auto start = std::chrono::steady_clock::now();
    if (pwrite(fd, block.data(), block.size(), 0) != static_cast<ssize_t>(block.size()) ||
        fdatasync(fd) != 0) {
      error = errno == 0 ? EIO : errno;
      break;
    }
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  close(fd);
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
  if (error != 0 || times.empty()) {
    throw std::system_error(error, std::generic_category(), "cannot sync " + file.string());
  }
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], times[std::min(times.size() - 1, times.size() * 99 / 100)]};
}

}  // namespace torchward::bench
