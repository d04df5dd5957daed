#pragma once

#include <string>

#include "content/weapon_data.h"

namespace torchward {

class Card;
class Pawn;

// Everything the combat rules do beyond the numbers of the entities: sounds, log lines,
// slashes and shakes at a pawn's card, the run's coins, fresh weapons from the catalogue, and
// the area attacks that reach the pawn's neighbours. The run screen's implementation reaches
// the board; a test records what the rules asked for.
class CombatWorld {
 public:
  virtual ~CombatWorld() = default;

  // A sound by name prefix, with a random pitch.
  virtual void PlaySound(const std::string& prefix) = 0;
  virtual void WriteLog(const std::string& line) = 0;
  // Shakes the picture of the pawn's card.
  virtual void Shake(const Pawn& pawn) = 0;
  // A slash effect at the pawn's card: the plain one, or the fire one.
  virtual void PlaySlash(const Pawn& pawn, bool fire) = 0;
  virtual void AddRunCoins(int coins) = 0;
  // A fresh copy of the catalogue's weapon of that name (any letter case).
  virtual WeaponData FreshWeapon(const std::string& name) = 0;
  // value damage to each enemy next to the pawn (chests untouched, "Sibastian" unhurt).
  virtual void AreaDamage(const Pawn& centre, int value) = 0;
  // The same with fire slashes, sparing the given card.
  virtual void AreaFireDamage(const Pawn& centre, int value, const Card* spared) = 0;
};

}  // namespace torchward
