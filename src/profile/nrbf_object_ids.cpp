/*
 * Maps each key to a lasting id: asking for a, b, a, c in turn gives 1, 2, 1, 4.
 */
#include "profile/nrbf_object_ids.h"

namespace torchward {

NrbfObjectIds::Id NrbfObjectIds::Get(const std::string& key) {
  if (previousKey_ == key) {
    return {previousId_, false};
  }
  const std::int32_t candidate = next_++;
  const auto [entry, isNew] = ids_.try_emplace(key, candidate);
  previousKey_ = key;
  previousId_ = entry->second;
  return {entry->second, isNew};
}

}  // namespace torchward
