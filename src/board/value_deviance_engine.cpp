#include "board/value_deviance_engine.h"

#include "engine/random.h"

namespace torchward {

int ValueDevianceEngine::CalculateDeviance(int amount,
                                           const std::vector<int>& devianceLimits) const {
  if (devianceLimits.size() < 2 || devianceLimits[0] > devianceLimits[1]) {
    return amount;
  }
  return amount + engine::Random::Instance().Range(devianceLimits[0], devianceLimits[1]);
}

}  // namespace torchward
