/*
 * Holds files in a map keyed by normalized path, and registers the one open folder in a
 * process-wide atomic pointer. File code asks Holding whether a path belongs to that folder and
 * then works on the folder it gets back. One mutex guards the map; the folder's path never changes
 * after construction, so testing a path needs no lock.
 */
#include "engine/memory_folder.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <utility>

namespace torchward::engine {
namespace {

std::atomic<MemoryFolder*>& OpenFolder() {
  static std::atomic<MemoryFolder*> open{nullptr};
  return open;
}

// Gives each spelling of a path the same map key: "/a/b/../c/" becomes "/a/c". Relative paths
// start from the current directory.
std::filesystem::path Normal(const std::filesystem::path& path) {
  std::filesystem::path normal = std::filesystem::absolute(path).lexically_normal();
  // "/a/b/" names the folder "/a/b".
  return normal.has_filename() ? normal : normal.parent_path();
}

}  // namespace

MemoryFolder::MemoryFolder(const std::filesystem::path& folder) : folder_(Normal(folder)) {
  MemoryFolder* none = nullptr;
  // Test and claim are one atomic step, so of two threads opening a folder only one succeeds. The
  // loser throws before it is constructed, so its destructor does not run and the winner stays
  // registered.
  if (!OpenFolder().compare_exchange_strong(none, this)) {
    throw std::logic_error("Only one memory folder may be open at a time");
  }
}

MemoryFolder::~MemoryFolder() {
  OpenFolder() = nullptr;
}

MemoryFolder* MemoryFolder::Holding(const std::filesystem::path& path) {
  MemoryFolder* open = OpenFolder().load();
  return open != nullptr && open->Holds(path) ? open : nullptr;
}

bool MemoryFolder::Holds(const std::filesystem::path& path) const {
  const std::filesystem::path normal = Normal(path);
  // Compares whole path elements, not characters: "/a/b" holds "/a/b/c" and itself, but not
  // "/a/bc".
  return std::mismatch(folder_.begin(), folder_.end(), normal.begin(), normal.end()).first ==
         folder_.end();
}

void MemoryFolder::Write(const std::filesystem::path& path, std::string_view contents) {
  const std::lock_guard lock(mutex_);
  files_[Normal(path)] = std::string(contents);
}

std::optional<std::string> MemoryFolder::Read(const std::filesystem::path& path) const {
  const std::lock_guard lock(mutex_);
  const auto found = files_.find(Normal(path));
  return found != files_.end() ? std::optional<std::string>(found->second) : std::nullopt;
}

bool MemoryFolder::Contains(const std::filesystem::path& path) const {
  const std::lock_guard lock(mutex_);
  return files_.contains(Normal(path));
}

bool MemoryFolder::Remove(const std::filesystem::path& path) {
  const std::lock_guard lock(mutex_);
  return files_.erase(Normal(path)) > 0;
}

MemoryFolder::Files MemoryFolder::Contents() const {
  const std::lock_guard lock(mutex_);
  return files_;
}

void MemoryFolder::Restore(Files files) {
  const std::lock_guard lock(mutex_);
  files_ = std::move(files);
}

}  // namespace torchward::engine
