#pragma once

#include <cstdint>
#include <string>

#include "board/board_position.h"
#include "engine/life_token.h"

namespace torchward {

class Card;

// A weapon lying on a card. The hero never keeps it: picking it up copies its numbers into a
// weapon record of the hero's own.
class Weapon {
 public:
  std::string Sprite;
  std::int32_t Damage = 0;
  std::string Name;
  std::string Effect;
  // Prefix of the sounds its hits make.
  std::string SoundPrefix;

  void Init(int value, const std::string& name, const std::string& effect,
            const std::string& spriteLoc, const std::string& soundPrefix, Card& card);
  Card* GetCard() const { return card_.Get(); }
  BoardPosition MapPosition() const;

 private:
  engine::WeakRef<Card> card_;
};

}  // namespace torchward
