#include "online/playfab_login.h"

#include <cstdint>
#include <filesystem>
#include <optional>

#include "content/content_selection.h"
#include "engine/credential_store.h"
#include "engine/device_id.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/paths.h"
#include "engine/runtime.h"
#include "engine/ui/label.h"
#include "online/account_words.h"
#include "online/pending_backend_calls.h"
#include "online/playfab_login_support.h"
#include "online/playfab_messages.h"
#include "profile/user_settings_repository.h"
#include "services/client_api.h"
#include "services/rewarded_video_service.h"

namespace torchward {

using playfab_login_support::LogReport;
using playfab_login_support::OnError;
using playfab_login_support::Profile;

namespace {

// Our sponsored-video stand-in's identifier of the game.
constexpr const char* kAdvertisingGameId = "torchward";

}  // namespace

bool PlayFabLogin::IsClientLoggedIn() const {
  return link_.IsClientLoggedIn();
}

std::optional<std::string> PlayFabLogin::StoredPassword() const {
  auto* store = GetRuntime().Services().TryGet<engine::CredentialStore>();
  return store != nullptr ? store->Get(UserSettingsRepository::kPasswordKey) : std::nullopt;
}

bool PlayFabLogin::HasStoredPassword() const {
  const std::optional<std::string> password = StoredPassword();
  return password && !password->empty();
}

void PlayFabLogin::Start() {
  if (auto* videos = GetRuntime().Services().TryGet<RewardedVideoService>()) {
    videos->Initialize(kAdvertisingGameId, false);
  }
  if (GetScene().Name() != "Menu") {
    return;
  }
  panels_.RefreshWords();
  panels_.ShowVersionPanel(!isRightVersion);
  const UserData& profile = Profile().UserData;
  const std::string username = profile.username.value_or("");
  const std::optional<std::string> password = StoredPassword();
  if (passwordLoginOfThisStart) {
    const PasswordLogin login = *passwordLoginOfThisStart;
    AuthenticateWithPlayFabClient(login.username, login.password);
  } else if (!username.empty() && password && !password->empty()) {
    AuthenticateWithPlayFabClient(username, *password);
  } else {
    AuthenticateWithPlayFab();
  }
  if (!profile.registeredPlayfabName) {
    panels_.ShowNamePanel(true);
  }
}

void PlayFabLogin::AuthenticateWithPlayFab() {
  ClientApi* api = link_.ApiTo("sign in to");
  if (api == nullptr) {
    return;
  }
  LoginWithAndroidDeviceIDRequest request;
  request.AndroidDeviceId = engine::LoadOrCreateDeviceId(engine::Paths::DataDirectory());
  request.CreateAccount = true;
  api->LoginWithAndroidDeviceID(
      request,
      [](const LoginResult& result) { PlayFabLogin::Instance().OnRightAuthenticate(result); },
      OnError);
}

void PlayFabLogin::AuthenticateWithPlayFabClient(const std::string& username,
                                                 const std::string& password) {
  ClientApi* api = link_.ApiTo("sign in to");
  if (api == nullptr) {
    return;
  }
  api->LoginWithPlayFab(
      {username, password},
      [username, password](const LoginResult& result) {
        passwordLoginOfThisStart = PasswordLogin{username, password};
        PlayFabLogin::Instance().OnRightAuthenticate(result);
      },
      OnError);
}

void PlayFabLogin::ResetSharedValues() {
  isRightVersion = false;
  PlayFabCurrencies::dailyVideoCount = 0;
  reconciledPlayFabId.clear();
  passwordLoginOfThisStart.reset();
}

void PlayFabLogin::OnRightAuthenticate(const LoginResult& result) {
  link_._playFabPlayerIdCache = result.PlayFabId;
  if (!isRightVersion) {
    ClientGetTitleData();
    return;
  }
  // Once the version matched, a login to the account already reconciled sends what is owed
  // to it. One that brought another account (the account panel's), or that follows a
  // reconciliation that never finished, reconciles as the start's did: the currencies owed,
  // the balances, then the copies, so that neither the local play nor the account's is lost.
  if (reconciledPlayFabId != result.PlayFabId) {
    reconciledPlayFabId.clear();
    currencies_.SendOwedMovesThen(result.PlayFabId,
                                  [] { PlayFabLogin::Instance().GetCurrencys(true); });
    return;
  }
  statistics_.SendOwedPosts(result.PlayFabId);
  currencies_.SendOwedMovesThen(result.PlayFabId, [] {});
  if (PendingBackendCalls(engine::Paths::DataDirectory()).Load().profileRevision) {
    mirror_.SetUserData();
  }
}

void PlayFabLogin::RefreshWords() {
  panels_.RefreshWords();
}

void PlayFabLogin::ClientGetTitleData() {
  panels_.SetVersionText(account_words::kCheckingVersion);
  ClientApi* api = link_.Api();
  if (api == nullptr) {
    return;
  }
  api->GetTitleData(
      {},
      [account = link_._playFabPlayerIdCache](const GetTitleDataResult& result) {
        PlayFabLogin& login = PlayFabLogin::Instance();
        const auto expected = result.Data.find("VersionAnd");
        if (expected == result.Data.end()) {
          return;
        }
        if (login.versionApp != expected->second) {
          const auto problem = result.Data.find("Problem");
          login.Panels().ShowVersionProblem(problem != result.Data.end() ? problem->second
                                                                         : std::string());
          isRightVersion = false;
          return;
        }
        login.Panels().SetVersionText(account_words::kVersionOk);
        isRightVersion = true;
        login.Panels().ShowVersionPanel(false);
        login.Currencies().SendOwedMovesThen(account,
                                             [] { PlayFabLogin::Instance().GetCurrencys(true); });
      },
      [](const PlayFabError& error) {
        engine::Log::Error("Got error getting titleData:" + error.GenerateErrorReport());
      });
}

void PlayFabLogin::SetUserData() {
  mirror_.SetUserData();
}

void PlayFabLogin::GetUserData() {
  mirror_.GetUserData();
}

void PlayFabLogin::OnProfileSaved() {
  mirror_.OnProfileSaved();
}

void PlayFabLogin::OnProfileStartedAnew() {
  mirror_.OnProfileStartedAnew();
}

void PlayFabLogin::SingInNewAccountPlayFab(const std::string& username, const std::string& password,
                                           const std::string& email) {
  account_.SingInNewAccountPlayFab(username, password, email);
}

void PlayFabLogin::RecoverPassword(const std::string& email) {
  account_.RecoverPassword(email);
}

void PlayFabLogin::RegisterName() {
  account_.RegisterName();
}

void PlayFabLogin::EscValidateName() {
  account_.EscValidateName();
}

void PlayFabLogin::CheckName(const std::string& name) {
  account_.CheckName(name);
}

void PlayFabLogin::GetCurrencys(bool getUserData) {
  currencies_.GetCurrencys(getUserData);
}

void PlayFabLogin::BuyHeroGems(int cost) {
  currencies_.BuyHeroGems(cost);
}

void PlayFabLogin::AddGems(int amount) {
  currencies_.AddGems(amount);
}

void PlayFabLogin::SubstractDV(int amount) {
  currencies_.SubstractDV(amount);
}

void PlayFabLogin::UpdatePlayerStatistics(int coins) {
  statistics_.UpdatePlayerStatistics(coins);
}

void PlayFabLogin::UpdatePlayerStatisticsRecord(int coins) {
  statistics_.UpdatePlayerStatisticsRecord(coins);
}

void PlayFabLogin::UpdatePlayerStatisticsRecordInMatch(int coins) {
  statistics_.UpdatePlayerStatisticsRecordInMatch(coins);
}

void PlayFabLogin::UpdatePlayerStatisticsRookie(int coins) {
  statistics_.UpdatePlayerStatisticsRookie(coins);
}

void PlayFabLogin::OnPlayFabError(const PlayFabError& error) {
  LogReport(error);
  panels_.ShowRefusal(error);
}

std::optional<std::string> PlayFabLogin::VersionPanelText() const {
  return panels_.VersionPanelText();
}

bool PlayFabLogin::NamePanelShown() const {
  return panels_.NamePanelShown();
}

}  // namespace torchward
