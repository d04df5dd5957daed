#pragma once

#include <cstdint>

#include "engine/singleton.h"

namespace torchward {

// Turns the coins gathered in the current run into the difficulty tier the card generator
// deals at. The tier is never stored: it follows the run's coins exactly.
class TierEngine : public engine::Singleton<TierEngine> {
 public:
  // Coins per tier.
  static constexpr std::int32_t _tierIncrement = 100;

  int GetCurrentTier() const;
  // The tier for a given coin count (0 to 99 coins: tier 0, 100 to 199: tier 1, ...).
  static int TierForCoins(int coins);
};

}  // namespace torchward
