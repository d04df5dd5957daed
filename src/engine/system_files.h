#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace torchward::engine {

// The operating system's file calls the game's files rely on: files made, written and flushed
// to disk, folders flushed, renames, hard links, owner-only permissions. They are POSIX calls
// and live here alone, so that the rest of the game stays portable, and so that a test can
// make any of them fail (see FileCallInterceptor) whoever runs it. None of them throws: a
// failure comes back as an error of the generic category, and an interrupted call is tried
// again.

// A file made for writing: its descriptor (-1 once closed, or when making it failed) and
// the name it was made under.
struct NewFile {
  int descriptor = -1;
  std::filesystem::path path;
};

// Creates `path` for writing with `mode` (the umask still applies). On failure the
// descriptor is -1 and `error` says why (EEXIST when the name is taken: an existing file is
// never opened).
NewFile CreateNewFile(const std::filesystem::path& path, std::filesystem::perms mode,
                      std::error_code& error);

// Writes from the start of `bytes` and returns how many bytes went out (perhaps fewer than
// asked), or 0 and `error`.
std::size_t WriteSome(const NewFile& file, std::string_view bytes, std::error_code& error);

// Waits until the file's data is on the disk itself.
std::error_code FlushToDisk(const NewFile& file);

// Closes the descriptor, which is gone afterwards whatever the answer. A failed close may
// mean lost data, so it is reported.
std::error_code CloseFile(NewFile& file);

// Puts the folder's entries on the disk, so that a rename in it survives a power loss. File
// systems that cannot flush a folder count as success.
std::error_code SyncFolder(const std::filesystem::path& folder);

// The whole content of a regular file; none when it is missing, a folder or unreadable.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

// Gives the file at `from` the name `to` in one step, replacing a file of that name.
std::error_code RenameFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Gives the file at `existing` the second name `newName`, which must not exist yet. Refused
// (operation_not_supported) for a name in an open MemoryFolder.
std::error_code HardLink(const std::filesystem::path& existing,
                         const std::filesystem::path& newName);

// Leaves only the owner able to read and write the file.
std::error_code RestrictToOwner(const std::filesystem::path& path);

// The calls above, as a FileCallInterceptor sees them.
enum class FileCall {
  kCreate,
  kWrite,
  kFlush,
  kClose,
  kFlushFolder,
  kRead,
  kRename,
  kLink,
  kRestrict
};

// One call on its way to the operating system: the file or folder it acts on and, for a
// rename or a link, the new name.
struct FileCallEvent {
  FileCall call = FileCall::kCreate;
  std::filesystem::path path;
  std::filesystem::path newName;

  bool operator==(const FileCallEvent&) const = default;
};

// Test seam: sees every call above before the operating system does, and may fail it, so that
// a test makes a full disk or a read-only folder the same for root as for a user. It may be
// called from any thread.
class FileCallInterceptor {
 public:
  virtual ~FileCallInterceptor() = default;
  // An error fails the call with it, and the operating system is not asked (a failed close
  // still closes); no error lets the call through.
  virtual std::error_code Intercept(const FileCallEvent& event) = 0;
};

// Puts `interceptor` (nullptr: none) in front of every later call, and returns the one it
// replaces. The interceptor must outlive its time in front.
FileCallInterceptor* ReplaceFileCallInterceptorForTesting(FileCallInterceptor* interceptor);

}  // namespace torchward::engine
