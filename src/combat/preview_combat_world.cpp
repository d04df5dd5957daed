/*
 * Answers the combat rules against registered pawns and positions instead of the board, adding
 * coins to a counter of its own. Pawns must be placed before the rules run, because an area attack
 * looks up its centre here and then the enemies on the places around it. Pawns are held by pointer
 * and found by address, so they must stay alive and unmoved while this world is used.
 */
#include "combat/preview_combat_world.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "board/card.h"
#include "board/enemy.h"
#include "combat/area_attacks.h"
#include "content/weapon_repository.h"

namespace torchward {

void PreviewCombatWorld::Place(const Pawn& pawn, BoardPosition at) {
  places_.emplace_back(&pawn, at);
}

void PreviewCombatWorld::AddEnemy(Enemy& enemy, BoardPosition at) {
  Place(enemy, at);
  enemies_.emplace_back(&enemy, at);
}

void PreviewCombatWorld::AddRunCoins(int coins) {
  // The sum is made in 64 bits and then clamped, so a counter already at INT32_MAX stays there
  // when 5 more coins come in instead of overflowing.
  coins_ = static_cast<int>(
      std::clamp<std::int64_t>(std::int64_t{coins_} + coins, INT32_MIN, INT32_MAX));
}

WeaponData PreviewCombatWorld::FreshWeapon(const std::string& name) {
  return WeaponRepository::Instance().GetWeapon(name);
}

void PreviewCombatWorld::AreaDamage(const Pawn& centre, int value) {
  Strike(centre, value, nullptr);
}

void PreviewCombatWorld::AreaFireDamage(const Pawn& centre, int value, const Card* spared) {
  // The spared card is passed on as a position, since the enemies here are known by where they
  // stand.
  Strike(centre, value, spared != nullptr ? &spared->MapPosition : nullptr);
}

const BoardPosition* PreviewCombatWorld::PlaceOf(const Pawn& pawn) const {
  const auto found = std::find_if(places_.begin(), places_.end(),
                                  [&pawn](const auto& place) { return place.first == &pawn; });
  return found == places_.end() ? nullptr : &found->second;
}

Enemy* PreviewCombatWorld::EnemyAt(BoardPosition at) const {
  const auto found = std::find_if(enemies_.begin(), enemies_.end(),
                                  [at](const auto& enemy) { return enemy.second == at; });
  return found == enemies_.end() ? nullptr : found->first;
}

void PreviewCombatWorld::Strike(const Pawn& centre, int value, const BoardPosition* spared) {
  const BoardPosition* at = PlaceOf(centre);
  // A centre that was never placed strikes nothing.
  if (at == nullptr) {
    return;
  }
  for (const BoardPosition place : AreaPlaces(*at)) {
    if (spared != nullptr && place == *spared) {
      continue;
    }
    Enemy* enemy = EnemyAt(place);
    if (enemy != nullptr && AreaStrikes(*enemy) && AreaHurts(*enemy)) {
      enemy->TakeDamage(value);
    }
  }
}

}  // namespace torchward
