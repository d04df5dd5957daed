#include "board/value_deviance_engine.h"

#include <algorithm>
#include <cstdint>

#include "engine/runtime.h"

namespace torchward {

int ValueDevianceEngine::CalculateDeviance(int amount,
                                           const std::vector<int>& devianceLimits) const {
  return Deviate(amount, devianceLimits, engine::Runtime::Current().GetRandom());
}

int ValueDevianceEngine::Deviate(int amount, const std::vector<int>& devianceLimits,
                                 engine::Random& random) {
  if (devianceLimits.size() < 2 || devianceLimits[0] > devianceLimits[1]) {
    return amount;
  }
  const int deviation = random.Range(devianceLimits[0], devianceLimits[1]);
  // Content numbers may use the whole 32-bit range; the sum stops at its edges.
  return static_cast<int>(
      std::clamp<std::int64_t>(std::int64_t{amount} + deviation, INT32_MIN, INT32_MAX));
}

}  // namespace torchward
