/*
 * Fills a weapon's fields from loose values and answers for its position through the card it lies
 * on.
 */
#include "board/weapon.h"

#include "board/card.h"

namespace torchward {

void Weapon::Init(int value, const std::string& name, const std::string& effect,
                  const std::string& spriteLoc, const std::string& soundPrefix, Card& card) {
  Damage = value;
  Name = name;
  Effect = effect;
  card_ = engine::MakeRef(card);
  SoundPrefix = soundPrefix;
  Sprite = spriteLoc;
}

BoardPosition Weapon::MapPosition() const {
  const Card* card = GetCard();
  // Without a card, a default position stands in.
  return card != nullptr ? card->MapPosition : BoardPosition{};
}

}  // namespace torchward
