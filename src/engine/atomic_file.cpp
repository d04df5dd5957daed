#include "engine/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <system_error>

namespace torchward::engine {
namespace {

[[noreturn]] void Fail(int error, const std::filesystem::path& path, std::string_view step) {
  throw std::system_error(error, std::generic_category(),
                          path.string() + ": cannot " + std::string(step));
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
  std::filesystem::path folder = path.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

// Opens a new file beside `path` whose name no other writer uses: the pid and a counter make
// it unique within this machine, and O_EXCL guards against a leftover of an earlier crash.
int CreateTemporaryFile(const std::filesystem::path& path, mode_t mode,
                        std::filesystem::path& temporary) {
  static std::atomic<unsigned> counter{0};
  constexpr int kAttempts = 100;
  int error = EEXIST;
  for (int attempt = 0; attempt < kAttempts && error == EEXIST; ++attempt) {
    temporary = FolderOf(path) / ("." + path.filename().string() + ".tmp-" +
                                  std::to_string(getpid()) + "-" + std::to_string(counter++));
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) {
      return fd;
    }
    error = errno;
  }
  errno = error;
  return -1;
}

// Writes all of `contents`, going on after short writes and interrupted calls.
bool WriteAll(int fd, std::string_view contents, const AtomicWriteOptions& options) {
  std::size_t written = 0;
  while (written < contents.size()) {
    std::size_t chunk = contents.size() - written;
    if (options.failWriteAfterBytesForTesting) {
      const std::size_t limit = *options.failWriteAfterBytesForTesting;
      if (written >= limit) {
        errno = EIO;
        return false;
      }
      chunk = std::min(chunk, limit - written);
    }
    const ssize_t result = write(fd, contents.data() + written, chunk);
    if (result < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    written += static_cast<std::size_t>(result);
  }
  return true;
}

int FsyncRetrying(int fd) {
  int result;
  do {
    result = fsync(fd);
  } while (result != 0 && errno == EINTR);
  return result;
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& path, std::string_view contents,
                         const AtomicWriteOptions& options) {
  std::filesystem::path temporary;
  const int fd = CreateTemporaryFile(path, static_cast<mode_t>(options.mode), temporary);
  if (fd < 0) {
    Fail(errno, path, "create a temporary file");
  }

  auto abandon = [&](std::string_view step, bool isOpen) {
    const int error = errno;
    if (isOpen) {
      close(fd);
    }
    unlink(temporary.c_str());
    Fail(error, path, step);
  };

  if (!WriteAll(fd, contents, options)) {
    abandon("write the temporary file", true);
  }
  if (FsyncRetrying(fd) != 0) {
    abandon("flush the temporary file to disk", true);
  }
  // A failed close may mean lost data on some file systems, so it counts as a failure.
  if (close(fd) != 0) {
    abandon("close the temporary file", false);
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    abandon("rename the temporary file over it", false);
  }

  // The rename is only durable once the folder entry is on disk too. Some file systems
  // cannot flush a folder (EINVAL); the file itself is safe there.
  const std::filesystem::path folder = FolderOf(path);
  const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) {
    Fail(errno, path, "open its folder to flush it");
  }
  if (FsyncRetrying(folderFd) != 0 && errno != EINVAL) {
    const int error = errno;
    close(folderFd);
    Fail(error, path, "flush its folder to disk");
  }
  close(folderFd);
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return std::nullopt;
  }
  std::string contents;
  char buffer[16384];
  while (true) {
    const ssize_t result = read(fd, buffer, sizeof buffer);
    if (result < 0) {
      if (errno == EINTR) {
        continue;
      }
      close(fd);
      return std::nullopt;
    }
    if (result == 0) {
      break;
    }
    contents.append(buffer, static_cast<std::size_t>(result));
  }
  close(fd);
  return contents;
}

}  // namespace torchward::engine
