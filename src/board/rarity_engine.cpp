/*
 * Draws a whole number from 1 to 9 and maps it to an offset from the current tier.
 */
#include "board/rarity_engine.h"

#include "board/tier_engine.h"
#include "engine/runtime.h"

namespace torchward {

int RarityEngine::CalculateRarityByTier() const {
  const int tier = TierEngine::Instance().GetCurrentTier();
  return RarityByTier(tier, engine::Runtime::Current().GetRandom());
}

int RarityEngine::RarityByTier(int tier, engine::Random& random) const {
  return RarityForRoll(tier, random.Range(1, 9));
}

// Four rolls add 1 and three (2 to 4) keep the tier; tier 3 gives 2 to 5.
int RarityEngine::RarityForRoll(int tier, int roll) const {
  if (roll == 9) {
    return tier + _tierClimbCeiling;
  }
  if (roll >= 5 && roll <= 8) {
    return tier + _tierClimbFloor;
  }
  if (roll == 1) {
    return tier - _tierClimbFloor;
  }
  return tier;
}

}  // namespace torchward
