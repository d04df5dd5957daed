#pragma once

#include <cstdint>
#include <string>

namespace torchward {

// One consumable of the item file ("items", shared by every language): a potion, a coin
// heap (the record named "Coin") or spikes. `value` is read together with `effect`: points
// healed, coins given or damage taken.
struct ItemData {
  std::string name;
  std::int32_t value = 0;
  std::string effect;
  // Carried with the record; no rule reads it.
  std::int32_t rarity = 0;
  std::string sprite;

  // A new record with every field copied (the coin heap gets its own value this way).
  ItemData Project() const;

  bool operator==(const ItemData&) const = default;
};

}  // namespace torchward
