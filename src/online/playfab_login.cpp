#include "online/playfab_login.h"

#include "engine/log.h"
#include "engine/runtime.h"
#include "profile/user_settings_repository.h"
#include "services/client_api.h"

namespace torchward {

ClientApi* PlayFabLogin::Api() const {
  return GetRuntime().Services().TryGet<ClientApi>();
}

bool PlayFabLogin::IsClientLoggedIn() const {
  const ClientApi* api = Api();
  return api != nullptr && api->IsClientLoggedIn();
}

void PlayFabLogin::SetUserData() {
  ClientApi* api = Api();
  if (api == nullptr) {
    return;
  }
  UpdateUserDataRequest request;
  request.Data["UserData"] = UserSettingsRepository::Instance().UserDataToString();
  api->UpdateUserData(
      request,
      [](const UpdateUserDataResult&) { engine::Log::Plain("Successfully updated user data"); },
      [](const PlayFabError& error) { engine::Log::Error(error.GenerateErrorReport()); });
}

void PlayFabLogin::BuyHeroGems(int cost) {
  ClientApi* api = Api();
  if (api == nullptr) {
    engine::Log::Error("No game service to take the hero's gems from");
    return;
  }
  api->SubtractUserVirtualCurrency(
      {"GM", cost},
      [](const ModifyUserVirtualCurrencyResult&) { engine::Log::Plain("Hero bought"); },
      [](const PlayFabError& error) { engine::Log::Error(error.GenerateErrorReport()); });
}

void PlayFabLogin::PostStatistic(const std::string& statisticName, int value) {
  ClientApi* api = Api();
  if (api == nullptr) {
    engine::Log::Error("No game service to post " + statisticName + " to");
    return;
  }
  UpdatePlayerStatisticsRequest request;
  request.Statistics.push_back({statisticName, value});
  api->UpdatePlayerStatistics(
      request, [](const UpdatePlayerStatisticsResult&) { engine::Log::Plain("Complete"); },
      [](const PlayFabError& error) { engine::Log::Error(error.GenerateErrorReport()); });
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
