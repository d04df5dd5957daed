#include <optional>
#include <string>

#include "engine/log.h"
#include "engine/paths.h"
#include "online/pending_backend_calls.h"
#include "online/playfab_login.h"
#include "online/playfab_login_support.h"
#include "services/client_api.h"

// The currency moves and the statistic posts of a finished run.
namespace torchward {

using playfab_login_support::LogReport;
using playfab_login_support::OnError;

void PlayFabLogin::BuyHeroGems(int cost) {
  ClientApi* api = ApiTo("take the hero's gems from");
  if (api == nullptr) {
    return;
  }
  api->SubtractUserVirtualCurrency(
      {"GM", cost},
      [](const ModifyUserVirtualCurrencyResult&) { engine::Log::Plain("Hero bought"); }, OnError);
}

void PlayFabLogin::AddGems(int amount) {
  ClientApi* api = ApiTo("add the gems to");
  if (api == nullptr) {
    return;
  }
  api->AddUserVirtualCurrency(
      {"GM", amount},
      [](const ModifyUserVirtualCurrencyResult&) {
        PlayFabLogin& login = PlayFabLogin::Instance();
        if (!login.MenuIsOpen()) {
          return;
        }
        if (login.writePopUpPanel) {
          login.writePopUpPanel("+10 Gems");
        }
        login.GetCurrencys(false);
      },
      OnError);
}

void PlayFabLogin::SubstractDV(int amount) {
  ClientApi* api = ApiTo("take the daily video from");
  if (api == nullptr) {
    return;
  }
  api->SubtractUserVirtualCurrency(
      {"DV", amount},
      [](const ModifyUserVirtualCurrencyResult&) { PlayFabLogin::Instance().GetCurrencys(false); },
      OnError);
}

void PlayFabLogin::PostStatistic(const std::string& statisticName, int value) {
  ClientApi* api = ApiTo("post " + statisticName + " to");
  if (api == nullptr) {
    return;
  }
  // Without a ticket no backend can count the post, whatever a faulty server answers to it:
  // it waits for the next sign-in instead of being judged by that answer.
  if (!api->IsClientLoggedIn()) {
    PendingBackendCalls(engine::Paths::DataDirectory()).AddStatistic(statisticName, value);
    return;
  }
  UpdatePlayerStatisticsRequest request;
  request.Statistics.push_back({statisticName, value});
  api->UpdatePlayerStatistics(
      request, [](const UpdatePlayerStatisticsResult&) { engine::Log::Plain("Complete"); },
      [statisticName, value](const PlayFabError& error) {
        LogReport(error);
        if (KeepsStatisticPost(error)) {
          PendingBackendCalls(engine::Paths::DataDirectory()).AddStatistic(statisticName, value);
        }
      });
}

void PlayFabLogin::UpdatePlayerStatistics(int coins) {
  PostStatistic("WeeklyCoins", coins);
}
void PlayFabLogin::UpdatePlayerStatisticsRecord(int coins) {
  PostStatistic("RecordCoins", coins);
}
void PlayFabLogin::UpdatePlayerStatisticsRecordInMatch(int coins) {
  PostStatistic("RecordCoinsInMatch", coins);
}
void PlayFabLogin::UpdatePlayerStatisticsRookie(int coins) {
  PostStatistic("RookieScore", coins);
}

}  // namespace torchward
