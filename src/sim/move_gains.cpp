/*
 * Reduces the game's move preview to differences from the hero's present figures, and folds those
 * into one score for comparing moves.
 */
#include "sim/move_gains.h"

#include <algorithm>
#include <optional>

#include "board/card.h"
#include "board/enemy.h"
#include "board/hero.h"
#include "board/move_outcome.h"
#include "board/weapon.h"
#include "combat/move_preview.h"

namespace torchward::sim {
namespace {

// A chest's loot is mostly a heap of 10 to 29 coins.
constexpr int kChestLootWorth = 20;

bool Noted(const MoveOutcome& outcome, const char* note) {
  return std::find(outcome.notes.begin(), outcome.notes.end(), note) != outcome.notes.end();
}

}  // namespace

MoveGains GainsOf(const Hero& hero, const Card& card, bool takeWeapon) {
  const std::optional<MoveOutcome> outcome = PreviewMoveOnCopies(hero, card);
  // The defaults stand for a living hero who gains nothing, which Worth scores as 0.
  if (!outcome || (outcome->weaponChoice && !takeWeapon)) {
    return {};
  }
  MoveGains gains{.heroAlive = !outcome->lethal,
                  .health = outcome->healthAfter - hero.Health,
                  .damage = outcome->damageAfter - hero.Damage(),
                  .coins = outcome->coinsGained};
  if (outcome->enemyHealthAfter) {
    const Enemy* enemy = card.GetEnemy();
    gains.enemyBeaten = *outcome->enemyHealthAfter <= 0;
    // Filled in even when the enemy survives; Worth counts it only for a beaten one.
    gains.lootWorth = Noted(*outcome, "chestLoot") ? kChestLootWorth
                      : enemy != nullptr           ? enemy->MaxHealth
                                                   : 0;
  }
  return gains;
}

bool BetterWeapon(const Hero& hero, const Card& card) {
  const Weapon* weapon = card.GetEntity() == ActiveEntity::Weapon ? card.GetWeapon() : nullptr;
  // A weapon that only equals the present damage is left.
  return weapon != nullptr && weapon->Damage > hero.Damage();
}

double Worth(const MoveGains& gains) {
  if (!gains.heroAlive) {
    return -1000;
  }
  // The extra half point lifts a beaten enemy over an otherwise equal move: losing 2 health to
  // beat one of 7 maximum health gives -6 + 7.5 = 1.5.
  const double loot = gains.enemyBeaten ? gains.lootWorth + 0.5 : 0;
  return 3.0 * gains.health + gains.damage + gains.coins + loot;
}

}  // namespace torchward::sim
