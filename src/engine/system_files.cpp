/*
 * Wraps the POSIX calls that create, write, flush, close, read, rename, link and restrict files,
 * turning failures into error codes, or into no value when reading. Each wrapper first asks the
 * interceptor, if one is set, and a refusal is returned as though the system had failed. A new
 * file passes from CreateNewFile through WriteSome, repeated until no bytes are left, then
 * FlushToDisk and CloseFile. SyncFolder is a separate step, because flushing a file does not make
 * its name in the folder durable.
 */
#include "engine/system_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include "engine/memory_folder.h"

namespace torchward::engine {
namespace {

// Not owned: an interceptor must stay alive until it is replaced and calls already using it have
// returned.
std::atomic<FileCallInterceptor*> interceptor{nullptr};

// What a test's interceptor says of the call; none when no test is listening.
std::error_code Intercepted(FileCall call, const std::filesystem::path& path,
                            const std::filesystem::path& newName = {}) {
  FileCallInterceptor* const current = interceptor.load();
  return current != nullptr ? current->Intercept({call, path, newName}) : std::error_code();
}

// Call it straight after the failed call, since any later library call may overwrite errno.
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

std::error_code FlushDescriptor(int descriptor) {
  return Retrying([&] { return fsync(descriptor); }) == 0 ? std::error_code() : LastError();
}

}  // namespace

NewFile CreateNewFile(const std::filesystem::path& path, std::filesystem::perms mode,
                      std::error_code& error) {
  NewFile file{.descriptor = -1, .path = path};
  if ((error = Intercepted(FileCall::kCreate, path))) {
    return file;
  }
  // O_EXCL makes this fail when the path already exists, even as a dangling symbolic link, so no
  // existing file is overwritten. The process umask may take bits away from mode.
  file.descriptor = Retrying([&] {
    return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
  });
  error = file.descriptor < 0 ? LastError() : std::error_code();
  return file;
}

// May write less than asked: if 4096 of 10000 bytes go out, it returns 4096 and the caller passes
// the remaining 5904 next. Zero means failure only when error is set.
std::size_t WriteSome(const NewFile& file, std::string_view bytes, std::error_code& error) {
  if ((error = Intercepted(FileCall::kWrite, file.path))) {
    return 0;
  }
  const ssize_t written =
      Retrying([&] { return write(file.descriptor, bytes.data(), bytes.size()); });
  if (written < 0) {
    error = LastError();
    return 0;
  }
  return static_cast<std::size_t>(written);
}

std::error_code FlushToDisk(const NewFile& file) {
  if (const std::error_code refused = Intercepted(FileCall::kFlush, file.path)) {
    return refused;
  }
  return FlushDescriptor(file.descriptor);
}

std::error_code CloseFile(NewFile& file) {
  // A refusal does not skip the close below, so the descriptor is not leaked; it only takes
  // precedence in the result.
  const std::error_code refused = Intercepted(FileCall::kClose, file.path);
  // Not retried: after an interrupted close the descriptor is already gone on Linux.
  const bool closed = close(file.descriptor) == 0;
  const std::error_code error = closed ? std::error_code() : LastError();
  // Cleared even after a failure, because the system may give the same number to another file.
  file.descriptor = -1;
  return refused ? refused : error;
}

std::error_code SyncFolder(const std::filesystem::path& folder) {
  if (const std::error_code refused = Intercepted(FileCall::kFlushFolder, folder)) {
    return refused;
  }
  const int descriptor =
      Retrying([&] { return open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (descriptor < 0) {
    return LastError();
  }
  // The error is captured before close, which could change errno.
  std::error_code error = FlushDescriptor(descriptor);
  close(descriptor);
  if (error == std::errc::invalid_argument) {
    error.clear();  // this file system cannot flush a folder; the file itself is safe there
  }
  return error;
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
  if (Intercepted(FileCall::kRead, path)) {
    return std::nullopt;
  }
  const int file = Retrying([&] { return open(path.c_str(), O_RDONLY | O_CLOEXEC); });
  if (file < 0) {
    return std::nullopt;
  }
  std::string contents;
  char buffer[16384];
  ssize_t result;
  // A 40000-byte file arrives as, say, 16384, 16384 and 7232 bytes, then 0 ends the loop. An error
  // midway discards what was read, while an empty file gives an empty string.
  while ((result = Retrying([&] { return read(file, buffer, sizeof buffer); })) > 0) {
    contents.append(buffer, static_cast<std::size_t>(result));
  }
  close(file);
  if (result < 0) {
    return std::nullopt;
  }
  return contents;
}

std::error_code RenameFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (const std::error_code refused = Intercepted(FileCall::kRename, from, to)) {
    return refused;
  }
  // An existing file at the new name is replaced in one step; a move to another file system fails.
  return std::rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : LastError();
}

std::error_code HardLink(const std::filesystem::path& existing,
                         const std::filesystem::path& newName) {
  if (const std::error_code refused = Intercepted(FileCall::kLink, existing, newName)) {
    return refused;
  }
  // A file in memory has no second name; the callers copy it instead, through the memory.
  if (MemoryFolder::Holding(existing) != nullptr || MemoryFolder::Holding(newName) != nullptr) {
    return std::make_error_code(std::errc::operation_not_supported);
  }
  // Unlike a rename, this fails when newName already exists.
  return link(existing.c_str(), newName.c_str()) == 0 ? std::error_code() : LastError();
}

std::error_code RestrictToOwner(const std::filesystem::path& path) {
  if (const std::error_code refused = Intercepted(FileCall::kRestrict, path)) {
    return refused;
  }
  // Sets the mode to exactly 0600, dropping execute, group and other bits.
  return chmod(path.c_str(), S_IRUSR | S_IWUSR) == 0 ? std::error_code() : LastError();
}

// Returns the previous interceptor so that a test can put it back; null turns interception off.
FileCallInterceptor* ReplaceFileCallInterceptorForTesting(FileCallInterceptor* replacement) {
  return interceptor.exchange(replacement);
}

}  // namespace torchward::engine
