#pragma once

#include <cstdint>

namespace torchward {
class Card;
class Hero;
}  // namespace torchward

namespace torchward::sim {

// What taking one card next to the hero gains it at once, read off the game's own preview of
// the move (the fight, last stand and reaction on copies): the board is not touched. Loot, the
// next card dealt and other chances are not in it.
struct MoveGains {
  bool heroAlive = true;
  std::int32_t health = 0;
  std::int32_t damage = 0;
  std::int32_t coins = 0;
  // An enemy beaten leaves loot worth its maximum health (a chest's is better).
  bool enemyBeaten = false;
  std::int32_t lootWorth = 0;
};

// The gains of the hero taking the card; a weapon left lying gains nothing.
MoveGains GainsOf(const Hero& hero, const Card& card, bool takeWeapon);

// Whether a simple player takes the weapon on the card over the one in hand.
bool BetterWeapon(const Hero& hero, const Card& card);

// How much a simple player likes a move: staying alive above all, then health, weapon damage
// and coins.
double Worth(const MoveGains& gains);

}  // namespace torchward::sim
