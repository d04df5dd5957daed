#include "engine/atomic_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <limits>
#include <vector>

#include "engine/log.h"
#include "engine/memory_folder.h"
#include "engine/system_files.h"
#include "engine/system_process.h"

namespace torchward::engine {
namespace {

[[noreturn]] void Fail(std::error_code error, const std::filesystem::path& path,
                       std::string_view step) {
  throw std::system_error(error, path.string() + ": cannot " + std::string(step));
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
  std::filesystem::path folder = path.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

// Temporary files are named ".<name>.tmp-<pid>-<n>": hidden, beside the file, and telling
// which process wrote them.
constexpr std::string_view kTemporaryMark = ".tmp-";

std::string TemporaryPrefix(const std::filesystem::path& path) {
  return "." + path.filename().string() + std::string(kTemporaryMark);
}

bool IsNumber(std::string_view digits) {
  return !digits.empty() &&
         std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The writer's process id in a temporary file's name; none for any other name.
std::optional<long long> WriterOf(std::string_view name) {
  const std::size_t mark = name.rfind(kTemporaryMark);
  // A hidden name, with the written file's name before the mark.
  if (!name.starts_with('.') || mark == std::string_view::npos || mark < 2) {
    return std::nullopt;
  }
  name.remove_prefix(mark + kTemporaryMark.size());
  const std::size_t dash = name.find('-');
  if (dash == std::string_view::npos || !IsNumber(name.substr(0, dash)) ||
      !IsNumber(name.substr(dash + 1))) {
    return std::nullopt;
  }
  long long writer = 0;
  if (std::from_chars(name.data(), name.data() + dash, writer).ec != std::errc()) {
    return std::numeric_limits<long long>::max();  // past any process id, so not running
  }
  return writer;
}

// Opens a new file beside `path` whose name no other writer uses: the pid and a counter make
// it unique within this machine, and creating it exclusively guards against a leftover of an
// earlier crash.
NewFile CreateTemporaryFile(const std::filesystem::path& path, std::filesystem::perms mode,
                            std::error_code& error) {
  static std::atomic<unsigned> counter{0};
  constexpr int kAttempts = 100;
  NewFile file;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    file =
        CreateNewFile(FolderOf(path) / (TemporaryPrefix(path) + std::to_string(CurrentProcessId()) +
                                        "-" + std::to_string(counter++)),
                      mode, error);
    if (file.descriptor >= 0 || error != std::errc::file_exists) {
      break;
    }
  }
  return file;
}

// Writes all of `contents`, going on after short writes.
std::error_code WriteAll(const NewFile& file, std::string_view contents,
                         const AtomicWriteOptions& options) {
  std::size_t written = 0;
  while (written < contents.size()) {
    std::string_view chunk = contents.substr(written);
    if (options.failWriteAfterBytesForTesting) {
      const std::size_t limit = *options.failWriteAfterBytesForTesting;
      if (written >= limit) {
        return {EIO, std::generic_category()};
      }
      chunk = chunk.substr(0, limit - written);
    }
    std::error_code error;
    written += WriteSome(file, chunk, error);
    if (error) {
      return error;
    }
  }
  return {};
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& path, std::string_view contents,
                         const AtomicWriteOptions& options) {
  if (MemoryFolder* memory = MemoryFolder::Holding(path)) {
    memory->Write(path, contents);
    return;
  }
  std::error_code error;
  NewFile file = CreateTemporaryFile(path, options.mode, error);
  if (file.descriptor < 0) {
    Fail(error, path, "create a temporary file");
  }

  auto abandon = [&](std::error_code failure, std::string_view step) {
    if (file.descriptor >= 0) {
      CloseFile(file);
    }
    std::error_code ignored;
    std::filesystem::remove(file.path, ignored);
    Fail(failure, path, step);
  };

  if (const std::error_code failure = WriteAll(file, contents, options)) {
    abandon(failure, "write the temporary file");
  }
  if (const std::error_code failure = FlushToDisk(file)) {
    abandon(failure, "flush the temporary file to disk");
  }
  if (const std::error_code failure = CloseFile(file)) {
    abandon(failure, "close the temporary file");
  }
  if (const std::error_code failure = RenameFile(file.path, path)) {
    abandon(failure, "rename the temporary file over it");
  }

  // The new file is in place, so the write has succeeded whatever follows; only the rename's
  // surviving a power loss is in doubt until the folder entry is on disk too.
  if (const std::error_code failure = SyncFolder(FolderOf(path))) {
    Log::Warning("Saved " + path.string() +
                 ", but the durability of its folder entry could not be confirmed (" +
                 failure.message() + ")");
  }
}

int RemoveAbandonedTemporaryFiles(const std::filesystem::path& folder) {
  // The files there are not the game's while it keeps that folder in memory.
  if (MemoryFolder::Holding(folder) != nullptr) {
    return 0;
  }
  std::vector<std::filesystem::path> abandoned;
  std::error_code error;
  // Folder links are not followed: what they lead to is not the game's to clear.
  for (std::filesystem::recursive_directory_iterator
           entry(folder, std::filesystem::directory_options::skip_permission_denied, error),
       end;
       !error && entry != end; entry.increment(error)) {
    const std::optional<long long> writer = WriterOf(entry->path().filename().string());
    std::error_code ignored;
    if (writer && !ProcessIsRunning(*writer) && entry->is_regular_file(ignored) &&
        !entry->is_symlink(ignored)) {
      abandoned.push_back(entry->path());
    }
  }
  int removed = 0;
  for (const std::filesystem::path& leftover : abandoned) {
    std::error_code ignored;
    removed += std::filesystem::remove(leftover, ignored) ? 1 : 0;
  }
  return removed;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  if (const MemoryFolder* memory = MemoryFolder::Holding(path)) {
    return memory->Read(path);
  }
  return ReadFileBytes(path);
}

bool FileExists(const std::filesystem::path& path) {
  if (const MemoryFolder* memory = MemoryFolder::Holding(path)) {
    return memory->Contains(path);
  }
  std::error_code error;
  return std::filesystem::exists(path, error);
}

FileKind FileKindAt(const std::filesystem::path& path) {
  if (const MemoryFolder* memory = MemoryFolder::Holding(path)) {
    return memory->Contains(path) ? FileKind::kRegular : FileKind::kMissing;
  }
  std::error_code error;
  const std::filesystem::file_type type = std::filesystem::status(path, error).type();
  if (type == std::filesystem::file_type::not_found) {
    return FileKind::kMissing;
  }
  return type == std::filesystem::file_type::regular ? FileKind::kRegular : FileKind::kOther;
}

std::error_code RemoveFile(const std::filesystem::path& path) {
  if (MemoryFolder* memory = MemoryFolder::Holding(path)) {
    memory->Remove(path);
    return {};
  }
  std::error_code error;
  std::filesystem::remove(path, error);
  return error;
}

}  // namespace torchward::engine
