#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace torchward {

// Hands out object ids the way the runtime's formatter does, so that our files match its
// files byte for byte. Objects are named by a key (the writer names a string by its text, so
// equal strings are written once). Every lookup uses up one id, whether the object is new or
// not, except a lookup of the same object as the lookup just before it.
class NrbfObjectIds {
 public:
  struct Id {
    std::int32_t id = 0;
    bool isNew = false;
  };

  Id Get(const std::string& key);

 private:
  std::map<std::string, std::int32_t, std::less<>> ids_;
  std::int32_t next_ = 1;
  std::optional<std::string> previousKey_;
  std::int32_t previousId_ = 0;
};

}  // namespace torchward
