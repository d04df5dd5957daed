#pragma once

#include "engine/random.h"

namespace torchward {

// What a new card of the board becomes.
enum class CardDeal { RandomItem, Chest, Weapon, Enemy };

// The deal for a roll n from 1 to 99, tested in this order with both ends included: 1-5 an
// item, 5-8 a chest (so 6-8), 8-17 a weapon (9-17), anything else an enemy.
CardDeal DealForRoll(int roll);
// A roll from 1 to 99 and its deal.
CardDeal DrawCardDeal(engine::Random& random);

}  // namespace torchward
