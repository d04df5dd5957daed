#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace torchward::engine {

// The player's small key-value settings (tutorial seen, rating prompt counters, last hero...),
// kept as one JSON object in a file of the data directory. Prefs change rarely, so every change
// is written to disk at once, atomically. A file that cannot be read as prefs never stops the
// game: it is kept aside as "<file>.damaged" and the prefs start empty. Main thread only.
class Prefs {
 public:
  explicit Prefs(std::filesystem::path file);

  // The value stored under `key` when it is a string, else `fallback`.
  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  void SetString(std::string_view key, std::string_view value);
  // The value stored under `key` when it is an integer that fits an int, else `fallback`.
  int GetInt(std::string_view key, int fallback = 0) const;
  void SetInt(std::string_view key, int value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  const std::filesystem::path& File() const { return file_; }

 private:
  void Load();
  void Save() const;

  std::filesystem::path file_;
  nlohmann::json values_;
};

}  // namespace torchward::engine
