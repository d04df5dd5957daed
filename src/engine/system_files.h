#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace torchward::engine {

// The operating system's file calls that std::filesystem does not offer: descriptors written
// and flushed to disk, folders flushed, hard links, owner-only permissions. They are POSIX
// calls and live here alone, so that the rest of the game stays portable. None of them
// throws: a failure comes back as an error of the generic category, and an interrupted call
// is tried again.

// Creates `path` for writing with `mode` (the umask still applies) and returns its descriptor,
// or -1 and `error` (EEXIST when the name is taken: an existing file is never opened).
int CreateNewFile(const std::filesystem::path& path, std::filesystem::perms mode,
                  std::error_code& error);

// Writes from the start of `bytes` and returns how many bytes went out (perhaps fewer than
// asked), or 0 and `error`.
std::size_t WriteSome(int file, std::string_view bytes, std::error_code& error);

// Waits until the file's data is on the disk itself.
std::error_code FlushToDisk(int file);

// Closes the descriptor. A failed close may mean lost data, so it is reported.
std::error_code CloseFile(int file);

// Puts the folder's entries on the disk, so that a rename in it survives a power loss. File
// systems that cannot flush a folder count as success.
std::error_code SyncFolder(const std::filesystem::path& folder);

// The whole content of a regular file; none when it is missing, a folder or unreadable.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

// Gives the file at `existing` the second name `newName`, which must not exist yet.
std::error_code HardLink(const std::filesystem::path& existing,
                         const std::filesystem::path& newName);

// Leaves only the owner able to read and write the file.
std::error_code RestrictToOwner(const std::filesystem::path& path);

}  // namespace torchward::engine
