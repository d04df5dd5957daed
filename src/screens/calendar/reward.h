#pragma once

#include <cstdint>
#include <string>

namespace torchward {

// One day's prize of the daily reward calendar.
struct Reward {
  // "monster" unlocks the enemy named by `unit`, "weapon" the weapon; anything else unlocks
  // nothing.
  std::string type;
  // What is shown and paid: "Coins", "Gems", or the name of the enemy or weapon unlocked.
  std::string unit;
  // 1 or more pays that many; 0 or less pays nothing.
  std::int32_t reward = 0;
  // The prize's picture, by resource path.
  std::string sprite;
};

}  // namespace torchward
