/*
 * Fills a set of profile callbacks that pass each event on to the PlayFabLogin singleton, then
 * hands the set to the runtime's services. Every callback looks the singleton up when it fires, so
 * the lambdas capture nothing that could go stale.
 */
#include "online/profile_mirror.h"

#include <memory>

#include "engine/runtime.h"
#include "online/playfab_login.h"
#include "profile/profile_events.h"

namespace torchward {

void InstallProfileMirror(engine::Runtime& runtime) {
  auto events = std::make_shared<ProfileEvents>();
  events->saved = [] { PlayFabLogin::Instance().OnProfileSaved(); };
  events->startedAnew = [] { PlayFabLogin::Instance().OnProfileStartedAnew(); };
  events->runCoinsBanked = [](int coins, bool everyEnemyUnlocked) {
    PlayFabLogin& login = PlayFabLogin::Instance();
    if (everyEnemyUnlocked) {
      login.UpdatePlayerStatistics(coins);
      login.UpdatePlayerStatisticsRecord(coins);
      login.UpdatePlayerStatisticsRecordInMatch(coins);
    } else {
      login.UpdatePlayerStatisticsRookie(coins);
    }
  };
  runtime.Services().Provide<ProfileEvents>(std::move(events));
}

}  // namespace torchward
