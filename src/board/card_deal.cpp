/*
 * The order of the tests settles the shared bounds, so reordering them changes the odds: 99 rolls
 * hold 5 items, 3 chests, 9 weapons and 82 enemies.
 */
#include "board/card_deal.h"

#include "board/extensions.h"

namespace torchward {

CardDeal DealForRoll(int roll) {
  if (Extensions::IsBetween(roll, 1, 5)) {
    return CardDeal::RandomItem;
  }
  if (Extensions::IsBetween(roll, 5, 8)) {
    return CardDeal::Chest;
  }
  if (Extensions::IsBetween(roll, 8, 17)) {
    return CardDeal::Weapon;
  }
  return CardDeal::Enemy;
}

CardDeal DrawCardDeal(engine::Random& random) {
  return DealForRoll(random.Range(1, 99));
}

}  // namespace torchward
