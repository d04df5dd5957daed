/*
 * Fills an item from its record and reads its board position from the card it lies on, so the
 * position follows the card when it moves.
 */
#include "board/item.h"

#include "board/card.h"

namespace torchward {

void Item::Init(int value, const std::string& name, const std::string& effect,
                const std::string& spriteLoc, Card& card) {
  Value = value;
  Name = name;
  Effect = effect;
  card_ = engine::MakeRef(card);
  Sprite = spriteLoc;
}

BoardPosition Item::MapPosition() const {
  const Card* card = GetCard();
  // Once the card is gone the caller gets a default position, not an error.
  return card != nullptr ? card->MapPosition : BoardPosition{};
}

}  // namespace torchward
