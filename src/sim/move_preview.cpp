/*
 * Works out what a card would do to the hero by running CombatEngine on a copy of the hero, in a
 * world that ignores sounds, logs and area damage. PreviewMove subtracts the real hero's figures
 * from the copy's, and Worth turns the result into one number.
 */
#include "sim/move_preview.h"

#include <string>

#include "board/card.h"
#include "board/enemy.h"
#include "board/hero.h"
#include "board/item.h"
#include "board/weapon.h"
#include "combat/combat_engine.h"
#include "combat/combat_world.h"
#include "content/weapon_repository.h"

namespace torchward::sim {
namespace {

// The combat rules' world for copies: no sounds or slashes, the coins counted, and area
// attacks left out (they only ever reach enemies).
class PreviewWorld : public CombatWorld {
 public:
  void PlaySound(const std::string&) override {}
  void WriteLog(const std::string&) override {}
  void Shake(const Pawn&) override {}
  void PlaySlash(const Pawn&, bool) override {}
  // Coins go to this counter and not to the run; PreviewMove reads it at the end.
  void AddRunCoins(int added) override { coins += added; }
  WeaponData FreshWeapon(const std::string& name) override {
    return WeaponRepository::Instance().GetWeapon(name);
  }
  void AreaDamage(const Pawn&, int) override {}
  void AreaFireDamage(const Pawn&, int, const Card*) override {}

  int coins = 0;
};

// A chest's loot is mostly a heap of 10 to 29 coins.
constexpr int kChestLootWorth = 20;

}  // namespace

MovePreview PreviewMove(const Hero& hero, const Card& card, bool takeWeapon) {
  Hero copy = hero;
  // The copy is cut off from the hero's card, so the rules cannot reach the board through it.
  copy.SetCard(nullptr);
  PreviewWorld world;
  MovePreview preview;
  switch (card.GetEntity()) {
    case ActiveEntity::Enemy: {
      Enemy enemy = *card.GetEnemy();
      const bool chest = card.Name == "Chest";
      enemy.SetCard(nullptr);
      CombatEngine::BattleEntities(copy, enemy, world);
      preview.enemyBeaten = !enemy.IsAlive();
      preview.lootWorth = chest ? kChestLootWorth : enemy.MaxHealth;
      break;
    }
    case ActiveEntity::Item:
      CombatEngine::ConsumeItem(copy, *card.GetItem(), world);
      break;
    case ActiveEntity::Weapon:
      // A weapon left lying leaves the copy unchanged, so every difference comes out as 0.
      if (takeWeapon) {
        CombatEngine::GrabWeapon(copy, *card.GetWeapon(), world);
      }
      break;
    case ActiveEntity::None:
    case ActiveEntity::Hero:
      break;
  }
  preview.heroAlive = copy.IsAlive();
  // Negative when the move hurts the hero.
  preview.healthGained = copy.Health - hero.Health;
  preview.damageGained = copy.Damage() - hero.Damage();
  preview.coinsGained = world.coins;
  return preview;
}

bool BetterWeapon(const Hero& hero, const Card& card) {
  const Weapon* weapon = card.GetEntity() == ActiveEntity::Weapon ? card.GetWeapon() : nullptr;
  return weapon != nullptr && weapon->Damage > hero.Damage();
}

// Death scores a flat -1000 whatever else the move brings. Otherwise one health weighs as much as
// three coins: gaining 4 health and 2 coins gives 12 + 2 = 14.
double Worth(const MovePreview& preview) {
  if (!preview.heroAlive) {
    return -1000;
  }
  const double loot = preview.enemyBeaten ? preview.lootWorth + 0.5 : 0;
  return 3.0 * preview.healthGained + preview.damageGained + preview.coinsGained + loot;
}

}  // namespace torchward::sim
