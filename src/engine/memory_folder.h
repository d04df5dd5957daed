#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace torchward::engine {

// A folder whose files live in this process only. While one is open, every file under its path
// that the game writes atomically, reads whole, asks about or removes stays in memory, and
// making the folder makes nothing: a program that plays the game many times over (the balance
// simulator) leaves no file behind. One may be open at a time.
class MemoryFolder {
 public:
  using Files = std::map<std::filesystem::path, std::string>;

  // Opens the folder at `folder`, empty. Throws std::logic_error when one is open already.
  explicit MemoryFolder(const std::filesystem::path& folder);
  ~MemoryFolder();
  MemoryFolder(const MemoryFolder&) = delete;
  MemoryFolder& operator=(const MemoryFolder&) = delete;

  // The open folder that `path` lies in, or none.
  static MemoryFolder* Holding(const std::filesystem::path& path);

  const std::filesystem::path& Path() const { return folder_; }
  void Write(const std::filesystem::path& path, std::string_view contents);
  std::optional<std::string> Read(const std::filesystem::path& path) const;
  bool Contains(const std::filesystem::path& path) const;
  // Whether there was a file to remove.
  bool Remove(const std::filesystem::path& path);

  // Every file, so that a caller can put the folder back as it was.
  Files Contents() const;
  void Restore(Files files);

 private:
  bool Holds(const std::filesystem::path& path) const;

  std::filesystem::path folder_;
  mutable std::mutex mutex_;
  Files files_;
};

}  // namespace torchward::engine
