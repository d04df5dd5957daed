#include "combat/loot_rule.h"

namespace torchward {

bool LootRule::IsBoss(const std::string& typeEnemy) {
  return typeEnemy == "BossZombie" || typeEnemy == "BossDemon" || typeEnemy == "BossOrc";
}

Loot LootRule::For(const std::string& typeEnemy, int roll) {
  if (IsBoss(typeEnemy)) {
    return roll <= 19 ? Loot::Weapon : Loot::Chest;
  }
  if (typeEnemy == "Chest") {
    if (roll <= 19) {
      return Loot::Weapon;
    }
    // 20 itself pays coins; the potion takes the twelve rolls after it.
    if (roll >= 21 && roll <= 32) {
      return Loot::HealthPotion;
    }
    return Loot::ChestCoins;
  }
  return Loot::EnemyCoins;
}

}  // namespace torchward
