// The loot table: every boundary roll of a boss, a chest and a plain enemy.
#include "combat/loot_rule.h"

#include <gtest/gtest.h>

#include <string>

namespace torchward {
namespace {

// Turns a loot into a word so that a failed comparison prints "chest" and not a bare enum value.
// The switch has no default, which lets a compiler warn about an enumerator without a case.
const char* NameOf(Loot loot) {
  switch (loot) {
    case Loot::Weapon:
      return "weapon";
    case Loot::Chest:
      return "chest";
    case Loot::HealthPotion:
      return "potion";
    case Loot::ChestCoins:
      return "chest coins";
    case Loot::EnemyCoins:
      return "enemy coins";
  }
  return "?";
}

TEST(LootRule, EachTypeAndRollGivesItsLoot) {
  struct Case {
    const char* type;
    int roll;
    Loot loot;
  };
  // A boss changes from weapon to chest between 19 and 20. A chest has two more edges: 20 alone
  // gives coins, 21 to 32 a potion, and 33 upwards coins again.
  const Case cases[] = {
      {"BossZombie", 0, Loot::Weapon},
      {"BossDemon", 19, Loot::Weapon},
      {"BossOrc", 20, Loot::Chest},
      {"BossZombie", 99, Loot::Chest},
      {"Chest", 0, Loot::Weapon},
      {"Chest", 19, Loot::Weapon},
      {"Chest", 20, Loot::ChestCoins},
      {"Chest", 21, Loot::HealthPotion},
      {"Chest", 32, Loot::HealthPotion},
      {"Chest", 33, Loot::ChestCoins},
      {"Chest", 99, Loot::ChestCoins},
      {"Goblin", 0, Loot::EnemyCoins},
      {"Minotaur", 19, Loot::EnemyCoins},
      {"Undead", 99, Loot::EnemyCoins},
      // Types are compared exactly: neither a differently cased boss nor an empty card counts.
      {"bossorc", 0, Loot::EnemyCoins},
      {"", 10, Loot::EnemyCoins},
      {"chest", 25, Loot::EnemyCoins},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " rolling " + std::to_string(c.roll));
    EXPECT_STREQ(NameOf(LootRule::For(c.type, c.roll)), NameOf(c.loot));
  }
}

TEST(LootRule, OverAllRollsAChestPaysTheStatedShares) {
  int weapons = 0;
  int potions = 0;
  int coins = 0;
  // Both limits are included, and each comparison adds 0 or 1.
  for (int roll = LootRule::kRollLow; roll <= LootRule::kRollHigh; ++roll) {
    const Loot loot = LootRule::For("Chest", roll);
    weapons += loot == Loot::Weapon;
    potions += loot == Loot::HealthPotion;
    coins += loot == Loot::ChestCoins;
  }
  EXPECT_EQ(weapons, 20);
  // Rolls 21 to 32 make 12 potions. Coins get roll 20 and rolls 33 to 99, 1 + 67 = 68, so 20 + 12
  // + 68 accounts for all 100 rolls.
  EXPECT_EQ(potions, 12);
  EXPECT_EQ(coins, 68);
}

}  // namespace
}  // namespace torchward
