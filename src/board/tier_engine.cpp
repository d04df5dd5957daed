/*
 * Derives the tier from the current coins by whole division, so 250 coins give tier 2.
 */
#include "board/tier_engine.h"

#include "profile/coin_manager.h"

namespace torchward {

int TierEngine::GetCurrentTier() const {
  return TierForCoins(CoinManager::Instance().GetCurrentCoins());
}

int TierEngine::TierForCoins(int coins) {
  if (coins == 0) {
    return 0;
  }
  return coins / _tierIncrement;
}

}  // namespace torchward
