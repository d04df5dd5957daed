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

// Removes the temporary files that writes of `path` left behind when their process was killed
// midway. Those of a process that still runs (this one included) may be in use and stay.
// Returns how many it removed.
int RemoveAbandonedTemporaryFiles(const std::filesystem::path& path);

// Test seam: how every atomic write flushes the folder after its rename (SyncFolder).
using FolderSyncFunction = std::error_code (*)(const std::filesystem::path& folder);
// Makes later writes flush folders with `sync`, and returns the function it replaces.
FolderSyncFunction ReplaceFolderSyncForTesting(FolderSyncFunction sync);

// The whole content of a file, or nullopt when it is missing or cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace torchward::engine
