/*
 * Adds finished runs to the history, and for a saved run being dropped first restores its coins
 * and gems to the wallet and banks them.
 */
#include "screens/run/run_ending.h"

#include "board/tier_engine.h"
#include "profile/coin_manager.h"
#include "profile/user_settings_repository.h"
#include "screens/history/run_history.h"
#include "screens/run/run_file_aside.h"

namespace torchward {

void RecordRunEnd(const std::string& hero, std::int32_t coins, std::int32_t turns,
                  const std::string& endedBy) {
  RunHistory().Record({.hero = hero,
                       .coins = coins,
                       .turns = turns,
                       .tier = TierEngine::TierForCoins(coins),
                       .killedBy = endedBy,
                       .date = UtcIsoNow()});
}

void GiveUpSavedRun(const RunSnapshot& run) {
  // The counters are set before SaveCoins, which takes no amount, and the profile is saved after
  // it.
  CoinManager& wallet = CoinManager::Instance();
  wallet.Coins = run.coins;
  wallet.Gems = run.gems;
  wallet.SaveCoins();
  UserSettingsRepository::Instance().Save();
  RecordRunEnd(run.hero.name, run.coins, run.turns, kGaveUp);
}

}  // namespace torchward
