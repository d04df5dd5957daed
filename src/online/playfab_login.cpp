/*
 * Sends profile, currency and statistics changes to the backend and applies its answers. Each
 * request looks the service up and gives up when there is none; the results come through
 * callbacks, which fetch PlayFabLogin::Instance() themselves instead of capturing this.
 * GetCurrencys is where balances come back into the game, and a successful SubstractDV, or AddGems
 * with the menu open, leads to it. Some failures go through OnPlayFabError, which may tell the
 * player; the profile push and the statistics only log theirs.
 */
#include "online/playfab_login.h"

#include <optional>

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
  // The whole profile travels as one string under one key, so each push sends all of it, not just
  // what changed.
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
  // Success only logs. Unlike AddGems, no balance read follows, so the count the caller lowered
  // stands until some other call to GetCurrencys.
  api->SubtractUserVirtualCurrency(
      {"GM", cost},
      [](const ModifyUserVirtualCurrencyResult&) { engine::Log::Plain("Hero bought"); },
      [](const PlayFabError& error) { PlayFabLogin::Instance().OnPlayFabError(error); });
}

namespace {

// What the player is told of a failed call, by its error code; none for most codes.
std::optional<std::string> MessageForPlayer(const PlayFabError& error) {
  // The first group passes on the service's own wording, the next four have fixed texts, and a
  // code not listed gives none, so that error is only logged.
  switch (error.ErrorCode) {
    case 1000:  // invalid parameters
    case 1002:  // account banned
    case 1003:  // invalid user name or password
    case 1004:  // invalid title id
    case 1007:  // invalid user name
    case 1009:  // user name not available
    case 1078:  // invalid account
    case 1303:
      return error.ErrorMessage;
    case 1001:
      return "Account not found";
    case 1006:
      return "Email not avaliable";
    case 1008:
      return "Invalid password";
    case 1058:
      return "Name not avaliable";
    default:
      return std::nullopt;
  }
}

// The answers may come after the screen changed: each reaches the instance of the screen
// open then.
void OnError(const PlayFabError& error) {
  PlayFabLogin::Instance().OnPlayFabError(error);
}

}  // namespace

bool PlayFabLogin::MenuIsOpen() const {
  // The match is exact: if the scene were renamed without changing this string, the pop-ups and
  // the counter refresh would silently stop.
  return GetRuntime().Scenes().ActiveName() == "Menu";
}

void PlayFabLogin::OnPlayFabError(const PlayFabError& error) {
  // Logged before the checks below, so an error on any screen leaves a trace.
  engine::Log::Error(error.GenerateErrorReport());
  // An empty std::function throws when called, so the pop-up is tested as well as the scene.
  if (!MenuIsOpen() || !writePopUpPanel) {
    return;
  }
  if (const std::optional<std::string> message = MessageForPlayer(error)) {
    writePopUpPanel(*message);
  }
}

void PlayFabLogin::GetCurrencys() {
  ClientApi* api = Api();
  if (api == nullptr) {
    engine::Log::Error("No game service to read the currencies from");
    return;
  }
  api->GetUserInventory(
      {},
      [](const GetUserInventoryResult& result) {
        PlayFabLogin::Instance().ResultGetCurrencies(result);
      },
      OnError);
}

void PlayFabLogin::ResultGetCurrencies(const GetUserInventoryResult& result) {
  const auto videos = result.VirtualCurrency.find("DV");
  // A missing "DV" entry counts as 0 videos, while a missing "GM" entry below leaves the local
  // gems alone. The count is stored before menuInit runs, as that refreshes the counter showing
  // it.
  dailyVideoCount = videos != result.VirtualCurrency.end() ? videos->second : 0;
  if (MenuIsOpen() && menuInit) {
    menuInit();
  }
  // The backend's balance is the authority over the local gem count.
  if (const auto gems = result.VirtualCurrency.find("GM"); gems != result.VirtualCurrency.end()) {
    UserSettingsRepository& holder = UserSettingsRepository::Instance();
    // With 120 gems locally and 90 on the backend, the profile ends at 90, and that is what gets
    // saved.
    holder.UserData.gems = gems->second;
    holder.Save();
  }
}

void PlayFabLogin::AddGems(int amount) {
  ClientApi* api = Api();
  if (api == nullptr) {
    engine::Log::Error("No game service to add the gems to");
    return;
  }
  api->AddUserVirtualCurrency(
      {"GM", amount},
      [](const ModifyUserVirtualCurrencyResult&) {
        PlayFabLogin& login = PlayFabLogin::Instance();
        // If the player has left the menu by now, both the pop-up and the read are skipped. The
        // backend has added the gems all the same, and the next GetCurrencys brings them in.
        if (!login.MenuIsOpen()) {
          return;
        }
        if (login.writePopUpPanel) {
          login.writePopUpPanel("+10 Gems");
        }
        login.GetCurrencys();
      },
      OnError);
}

void PlayFabLogin::SubstractDV(int amount) {
  ClientApi* api = Api();
  if (api == nullptr) {
    engine::Log::Error("No game service to take the daily video from");
    return;
  }
  api->SubtractUserVirtualCurrency(
      {"DV", amount},
      [](const ModifyUserVirtualCurrencyResult&) { PlayFabLogin::Instance().GetCurrencys(); },
      OnError);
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
  // These names are the keys the backend files scores under, so changing one sends the scores to a
  // different statistic.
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
