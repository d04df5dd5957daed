#pragma once

#include <vector>

#include "engine/random.h"
#include "engine/singleton.h"

namespace torchward {

// Adds a random deviation within a content record's limits to a base value (the health of
// every enemy and chest dealt).
class ValueDevianceEngine : public engine::Singleton<ValueDevianceEngine> {
 public:
  // amount plus a uniform integer from devianceLimits[0] to devianceLimits[1], both included;
  // further limits are ignored. Content loading guarantees two limits in order; should a
  // record slip through with fewer, or reversed, the amount is kept unchanged rather than
  // dealing a nonsense value.
  int CalculateDeviance(int amount, const std::vector<int>& devianceLimits) const;
  // The same, drawn from `random`.
  static int Deviate(int amount, const std::vector<int>& devianceLimits, engine::Random& random);
};

}  // namespace torchward
