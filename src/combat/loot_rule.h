#pragma once

#include <string>

namespace torchward {

// What the card of a beaten enemy becomes in the middle of its flip.
enum class Loot {
  Weapon,
  Chest,
  HealthPotion,
  // A heap of 10 to 29 coins, drawn when the card is filled: what most chests hold.
  ChestCoins,
  // A heap made for the beaten enemy's maximum health.
  EnemyCoins,
};

// The loot table. Bosses leave a weapon one time in five and a chest otherwise; an opened
// chest leaves a weapon, a potion or a heap of coins; every other enemy leaves coins made for
// its maximum health. Pure: the encounter flow draws the roll and fills the card.
class LootRule {
 public:
  static constexpr int kRollLow = 0;
  static constexpr int kRollHigh = 99;
  static constexpr int kChestCoinsLow = 10;
  static constexpr int kChestCoinsHigh = 29;

  // "BossZombie", "BossDemon" and "BossOrc".
  static bool IsBoss(const std::string& typeEnemy);
  // The loot for the type of the enemy on the card and a roll from 0 to 99.
  static Loot For(const std::string& typeEnemy, int roll);
};

}  // namespace torchward
