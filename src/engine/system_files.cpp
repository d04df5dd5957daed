/*
 * Wraps POSIX file calls and turns their errno into a std::error_code or an empty optional. A
 * lasting write goes through CreateNewFile, WriteSome until no bytes are left, FlushToDisk and
 * CloseFile, then SyncFolder for the name. The descriptor is a plain int that the caller must
 * close.
 */
#include "engine/system_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace torchward::engine {
namespace {

// Must run right after the failed call, before another call can overwrite errno.
std::error_code LastError() {
  return {errno, std::generic_category()};
}

// Runs a call that reports failure as -1 again while it is interrupted by a signal.
template <typename Call>
auto Retrying(Call call) {
  decltype(call()) result;
  do {
    result = call();
  } while (result < 0 && errno == EINTR);
  return result;
}

}  // namespace

int CreateNewFile(const std::filesystem::path& path, std::filesystem::perms mode,
                  std::error_code& error) {
  const int file = Retrying([&] {
    return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
  });
  error = file < 0 ? LastError() : std::error_code();
  return file;
}

std::size_t WriteSome(int file, std::string_view bytes, std::error_code& error) {
  // If 4096 of 10000 bytes go out, the caller has to call again with the remaining 5904.
  const ssize_t written = Retrying([&] { return write(file, bytes.data(), bytes.size()); });
  if (written < 0) {
    error = LastError();
    return 0;
  }
  error.clear();
  return static_cast<std::size_t>(written);
}

std::error_code FlushToDisk(int file) {
  return Retrying([&] { return fsync(file); }) == 0 ? std::error_code() : LastError();
}

std::error_code CloseFile(int file) {
  // Not retried: after an interrupted close the descriptor is already gone on Linux.
  return close(file) == 0 ? std::error_code() : LastError();
}

std::error_code SyncFolder(const std::filesystem::path& folder) {
  const int descriptor =
      Retrying([&] { return open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (descriptor < 0) {
    return LastError();
  }
  // The flush result is stored before close, which may change errno.
  std::error_code error = FlushToDisk(descriptor);
  close(descriptor);
  if (error == std::errc::invalid_argument) {
    error.clear();  // this file system cannot flush a folder; the file itself is safe there
  }
  return error;
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
  const int file = Retrying([&] { return open(path.c_str(), O_RDONLY | O_CLOEXEC); });
  if (file < 0) {
    return std::nullopt;
  }
  std::string contents;
  char buffer[16384];
  ssize_t result;
  // A 40000-byte file typically arrives as 16384, 16384 and 7232 bytes; the 0 that follows marks
  // the end.
  while ((result = Retrying([&] { return read(file, buffer, sizeof buffer); })) > 0) {
    contents.append(buffer, static_cast<std::size_t>(result));
  }
  close(file);
  // A folder ends up here: it opens for reading, but read fails on it. Bytes read before a failure
  // are dropped.
  if (result < 0) {
    return std::nullopt;
  }
  return contents;
}

std::error_code HardLink(const std::filesystem::path& existing,
                         const std::filesystem::path& newName) {
  return link(existing.c_str(), newName.c_str()) == 0 ? std::error_code() : LastError();
}

std::error_code RestrictToOwner(const std::filesystem::path& path) {
  // Replaces the whole mode with 0600; unlike at creation, the umask plays no part.
  return chmod(path.c_str(), S_IRUSR | S_IWUSR) == 0 ? std::error_code() : LastError();
}

}  // namespace torchward::engine
