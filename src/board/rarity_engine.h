#pragma once

#include <cstdint>

#include "engine/random.h"
#include "engine/singleton.h"

namespace torchward {

// Rolls the rarity of a weapon about to be dealt, around the current tier: one step above
// most often, the tier itself next, and now and then two above or one below.
class RarityEngine : public engine::Singleton<RarityEngine> {
 public:
  const std::int32_t _tierClimbCeiling = 2;
  const std::int32_t _tierClimbFloor = 1;

  // A rarity around the current tier, drawn from the game's random source.
  int CalculateRarityByTier() const;
  // A rarity around `tier`, drawn from `random`.
  int RarityByTier(int tier, engine::Random& random) const;
  // The rarity for a tier and a roll r from 1 to 9.
  int RarityForRoll(int tier, int roll) const;
};

}  // namespace torchward
