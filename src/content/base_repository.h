#pragma once

#include <exception>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/content_parser.h"
#include "content/parsed_content_cache.h"
#include "content/repository_files.h"
#include "engine/log.h"

namespace torchward {

// Turns the game's JSON text into records: content files shipped as text resources, and
// records stored in the per-user data directory. Stateless; a catalogue makes one each time
// it loads.
template <class T>
class BaseRepository {
 public:
  std::string LoadDataAsJson(const std::string& fileName) const {
    return RepositoryFiles::LoadDataAsJson(fileName);
  }

  // The records of a content file in file order; empty (and one error line) when the text is
  // empty or cannot be read as records.
  std::vector<T> GetGameData(const std::string& fileName) const {
    const std::string text = LoadDataAsJson(fileName);
    if (text.empty()) {
      engine::Log::Error("Cannot load " + fileName + " data!");
      return {};
    }
    ParsedContentCache* cache = CurrentParsedContentCache();
    if (cache != nullptr) {
      if (const auto parsed = cache->Find<std::vector<T>>(fileName, text)) {
        return *parsed;
      }
    }
    try {
      std::vector<T> records = ParseGameData<T>(text, fileName);
      if (cache != nullptr) {
        cache->Keep(fileName, text, records);
      }
      return records;
    } catch (const ContentError& error) {
      engine::Log::Error("Cannot load " + fileName + " data! " + error.what());
      return {};
    }
  }

  // The record stored as JSON at the data directory followed by fileName (which starts with
  // "/"), or none. Requires `T ParsePersistentRecord(std::string_view, const T*)` to exist
  // for T (found by argument-dependent lookup).
  std::optional<T> GetPersistentData(const std::string& fileName) const {
    const std::string directory = RepositoryFiles::DataDirectoryText();
    try {
      std::ifstream file(directory + fileName, std::ios::binary);
      if (!file) {
        throw std::runtime_error("the file cannot be opened");
      }
      const std::string text{std::istreambuf_iterator<char>(file),
                             std::istreambuf_iterator<char>()};
      if (text.empty()) {
        engine::Log::Error("Cannot load " + directory + fileName + " data!");
        return std::nullopt;
      }
      return ParsePersistentRecord(text, static_cast<const T*>(nullptr));
    } catch (const std::exception& error) {
      engine::Log::Error("Exception loading " + directory + fileName + " data! " + error.what());
      return std::nullopt;
    }
  }
};

}  // namespace torchward
