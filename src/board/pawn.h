#pragma once

#include <cstdint>
#include <string>

#include "board/board_position.h"
#include "engine/life_token.h"

namespace torchward {

class Card;

// What the hero and the enemies share: health, a name, and the card that shows them. Every
// change of health is shown on the card at once.
class Pawn {
 public:
  virtual ~Pawn() = default;

  std::string Sprite;
  std::int32_t Health = 0;
  std::int32_t MaxHealth = 0;
  std::string Name;
  // Raised by every hit; the dead-enemy check reads it for the reactions of hurt enemies.
  bool isDamaged = false;

  Card* GetCard() const { return card_.Get(); }
  void SetCard(Card* card);
  // The position of the pawn's card (the origin when it has none).
  BoardPosition MapPosition() const;
  bool IsAlive() const { return Health > 0; }

  // Health drops by damage, never below 0.
  void TakeDamage(int damage);
  // Health rises by value, never above MaxHealth (a pawn above it comes down to it).
  void Heal(int value);

 protected:
  void ShowHealth();

 private:
  engine::WeakRef<Card> card_;
};

}  // namespace torchward
