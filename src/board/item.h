#pragma once

#include <cstdint>
#include <string>

#include "board/board_position.h"
#include "engine/life_token.h"

namespace torchward {

class Card;

// A consumable on a card: a potion, a heap of coins or spikes. Its card owns it.
class Item {
 public:
  std::string Sprite;
  std::int32_t Value = 0;
  std::string Name;
  // The effect key of its record ("Heal", "Coin", "Spikes", ...).
  std::string Effect;

  void Init(int value, const std::string& name, const std::string& effect,
            const std::string& spriteLoc, Card& card);
  Card* GetCard() const { return card_.Get(); }
  BoardPosition MapPosition() const;

 private:
  engine::WeakRef<Card> card_;
};

}  // namespace torchward
