/*
 * Changes a pawn's health within its limits and shows each change on its card, if it still has
 * one.
 */
#include "board/pawn.h"

#include <algorithm>
#include <cstdint>

#include "board/card.h"

namespace torchward {

void Pawn::SetCard(Card* card) {
  card_ = card != nullptr ? engine::MakeRef(*card) : engine::WeakRef<Card>();
}

BoardPosition Pawn::MapPosition() const {
  const Card* card = GetCard();
  return card != nullptr ? card->MapPosition : BoardPosition{};
}

void Pawn::TakeDamage(int damage) {
  // Computed in 64 bits so that extreme damage cannot overflow. With 5 health, 8 damage gives -3,
  // which is clamped to 0.
  const std::int64_t left = std::int64_t{Health} - damage;
  Health = static_cast<std::int32_t>(std::clamp<std::int64_t>(left, 0, INT32_MAX));
  ShowHealth();
  isDamaged = true;
}

void Pawn::Heal(int value) {
  const std::int64_t healed = std::int64_t{Health} + value;
  // Healing stops at the maximum: 8 of 10 healed by 5 gives 10.
  Health = static_cast<std::int32_t>(std::min<std::int64_t>(MaxHealth, healed));
  ShowHealth();
}

void Pawn::ShowHealth() {
  if (Card* card = GetCard()) {
    card->SetHealth(Health);
  }
}

}  // namespace torchward
