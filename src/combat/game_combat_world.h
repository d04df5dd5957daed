#pragma once

#include <string>

#include "combat/combat_world.h"

namespace torchward {

// The combat rules' world on the run screen: sounds at a random pitch through the sound
// player, plain log lines, shakes and slashes on the pawns' cards, the run's coin counter, the
// weapon catalogue, and the area attacks over the board registry. It holds nothing itself:
// every call reaches the screen's single-instance components, so the run screen's encounter
// flow can make one wherever it needs it.
class GameCombatWorld final : public CombatWorld {
 public:
  void PlaySound(const std::string& prefix) override;
  void WriteLog(const std::string& line) override;
  // A pawn without a card shows nothing.
  void Shake(const Pawn& pawn) override;
  void PlaySlash(const Pawn& pawn, bool fire) override;
  void AddRunCoins(int coins) override;
  // Throws LookupError when the catalogue holds no such weapon.
  WeaponData FreshWeapon(const std::string& name) override;
  void AreaDamage(const Pawn& centre, int value) override;
  void AreaFireDamage(const Pawn& centre, int value, const Card* spared) override;
};

}  // namespace torchward
