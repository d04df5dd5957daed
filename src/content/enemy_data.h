#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace torchward {

// One enemy of the enemy file ("enemies" / "enemies_espanol"); the treasure chest is the
// record named "Chest". Enemy queries hand out the catalogue's own records, which callers
// only read, so there is no copy operation.
struct EnemyData {
  std::int32_t health = 0;
  // [low, high], low not above high: a dealt enemy gets health plus a uniform draw in it.
  std::vector<std::int32_t> healthDeviance;
  // The key in every language; the unlock list and the combat rules refer to it.
  std::string name;
  std::string typeEnemy;
  // Difficulty tier, 0 for the first; the bestiary shows tier + 1 as the level.
  std::int32_t tier = 0;
  std::string sprite;
  std::string description;
  // Coins needed to unlock the enemy in the bestiary.
  std::int32_t price = 0;

  bool operator==(const EnemyData&) const = default;
};

}  // namespace torchward
