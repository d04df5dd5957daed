#pragma once

#include <cstdint>
#include <string>

#include "board/pawn.h"

namespace torchward {

// An enemy on a card (a chest too). Its card owns it.
class Enemy : public Pawn {
 public:
  std::int32_t Tier = 0;
  // The type of its record; the combat rules and the loot compare it with fixed types.
  std::string TypeEnemy;

  // Sets the numbers and binds the card; the caller then puts the enemy on the card.
  void Init(int health, int tier, const std::string& name, const std::string& spriteLoc,
            const std::string& typeEnemy, Card& card);
  // Shows the enemy's current health, name and picture on its card again.
  void RefreshValues();
};

}  // namespace torchward
