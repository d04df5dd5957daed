#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

namespace torchward {

// The records of content files already parsed, by record kind and file, with the text they
// came from. Every screen reads its content files again (a changed file is seen at once), but
// text seen before is not parsed again. A runtime service, so it lives as long as the game.
class ParsedContentCache {
 public:
  // The records parsed from exactly this text, or none.
  template <class Records>
  std::shared_ptr<const Records> Find(const std::string& fileName, const std::string& text) const {
    const auto found = entries_.find({std::type_index(typeid(Records)), fileName});
    if (found == entries_.end() || found->second.text != text) {
      return nullptr;
    }
    return std::static_pointer_cast<const Records>(found->second.records);
  }

  template <class Records>
  void Keep(const std::string& fileName, std::string text, Records records) {
    entries_[{std::type_index(typeid(Records)), fileName}] = {
        std::move(text), std::make_shared<const Records>(std::move(records))};
  }

 private:
  struct Entry {
    std::string text;
    std::shared_ptr<const void> records;
  };
  std::map<std::pair<std::type_index, std::string>, Entry> entries_;
};

// The current runtime's cache (made on first use), or none without a runtime.
ParsedContentCache* CurrentParsedContentCache();

}  // namespace torchward
