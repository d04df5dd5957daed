#pragma once

#include <cstdint>

namespace torchward {
class Card;
class Hero;
}  // namespace torchward

namespace torchward::sim {

// What taking one card next to the hero would do to the hero at once, worked out by the game's
// combat rules on copies of the hero and of what the card holds: the board is not touched.
// What the rest of the turn brings (loot, a hurt enemy's reaction, the next card dealt) is not
// in it.
struct MovePreview {
  bool heroAlive = true;
  std::int32_t healthGained = 0;
  std::int32_t damageGained = 0;
  std::int32_t coinsGained = 0;
  // An enemy beaten leaves loot worth its maximum health (a chest's is better).
  bool enemyBeaten = false;
  std::int32_t lootWorth = 0;
};

// The preview of the hero taking the card; a weapon is taken when `takeWeapon` says so.
MovePreview PreviewMove(const Hero& hero, const Card& card, bool takeWeapon);

// Whether the greedy player takes the weapon on the card over the one in hand.
bool BetterWeapon(const Hero& hero, const Card& card);

// How much a simple player likes a preview: staying alive above all, then health, weapon
// damage and coins.
double Worth(const MovePreview& preview);

}  // namespace torchward::sim
