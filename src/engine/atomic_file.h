#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace torchward::engine {

// Every file the game writes goes through WriteFileAtomically, so a crash or a full disk at
// any moment leaves either the old file or the new one on disk, never a torn mix of both.
struct AtomicWriteOptions {
  // Permissions of the new file (the process umask still applies).
  std::filesystem::perms mode =
      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
  // Test seam: when set, writing fails with EIO once this many bytes have reached the
  // temporary file, as a full disk would fail it.
  std::optional<std::size_t> failWriteAfterBytesForTesting;
};

// Writes `contents` to a new temporary file beside `path`, flushes it to disk and renames it
// over `path`. On failure the temporary file is removed, the old file is left as it was, and
// a std::system_error names the path and the step that failed. Once the rename is done the
// write has succeeded: a folder that cannot be flushed after it is only a warning in the log.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view contents,
                         const AtomicWriteOptions& options = {});

// Removes, from `folder` and the folders below it, the temporary files that atomic writes of
// any file left behind when their process was killed midway (".<name>.tmp-<pid>-<n>"). Those
// of a process that runs now are kept: this one's, another game's at work on the same folder,
// and those of a dead writer whose id a live process has taken since (a later sweep removes
// them). Returns how many it removed.
int RemoveAbandonedTemporaryFiles(const std::filesystem::path& folder);

// The whole content of a file, or nullopt when it is missing or cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Whether there is a file (or folder) at `path`; false when that cannot be told.
bool FileExists(const std::filesystem::path& path);

// What stands at `path`, as the loaders of settings files need to tell it apart: none (or it
// cannot be told), a regular file, or anything else (a folder, a device).
enum class FileKind { kMissing, kRegular, kOther };
FileKind FileKindAt(const std::filesystem::path& path);

// Removes the file at `path`; a missing file is no error.
std::error_code RemoveFile(const std::filesystem::path& path);

// The four above and WriteFileAtomically serve the files of an open MemoryFolder from memory.

}  // namespace torchward::engine
