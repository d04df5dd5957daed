/*
 * Signs the player in and decides what follows. SignInAsTheMenuOpens picks a password or device
 * login, and both end in OnRightAuthenticate. Until the version check has matched, that method
 * only starts ClientGetTitleData; afterwards it either sends what the account is owed or starts a
 * reconciliation when the account is not the one last reconciled. The version flag and the
 * remembered password login are static, so they outlive the screen that set them, and answers go
 * through Live() to the current one.
 */
#include "online/playfab_sign_in.h"

#include "engine/credential_store.h"
#include "engine/device_id.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/runtime.h"
#include "online/account_words.h"
#include "online/backend_link.h"
#include "online/login_panel_texts.h"
#include "online/pending_backend_calls.h"
#include "online/playfab_currencies.h"
#include "online/playfab_login.h"
#include "online/playfab_login_support.h"
#include "online/playfab_profile_mirror.h"
#include "online/statistic_posts.h"
#include "profile/user_settings_repository.h"
#include "services/client_api.h"

namespace torchward {

using playfab_login_support::OnError;
using playfab_login_support::Owed;
using playfab_login_support::Profile;

namespace {

// The answers may come after the screen changed: each reaches the sign-in of the screen open
// then.
PlayFabSignIn& Live() {
  return PlayFabLogin::Instance().SignIn();
}

}  // namespace

std::optional<std::string> PlayFabSignIn::StoredPassword() const {
  auto* store = link_.GetRuntime().Services().TryGet<engine::CredentialStore>();
  // A runtime without a credential store reads the same as one with no password kept.
  return store != nullptr ? store->Get(UserSettingsRepository::kPasswordKey) : std::nullopt;
}

bool PlayFabSignIn::HasStoredPassword() const {
  const std::optional<std::string> password = StoredPassword();
  return password && !password->empty();
}

// The remembered login wins over the stored one even when both exist. A user name without a
// password, or with an empty one, falls through to the device login.
void PlayFabSignIn::SignInAsTheMenuOpens() {
  const std::string username = Profile().UserData.username.value_or("");
  const std::optional<std::string> password = StoredPassword();
  if (passwordLoginOfThisStart) {
    // A copy, since a successful answer assigns passwordLoginOfThisStart anew.
    const PasswordLogin login = *passwordLoginOfThisStart;
    AuthenticateWithPlayFabClient(login.username, login.password);
  } else if (!username.empty() && password && !password->empty()) {
    AuthenticateWithPlayFabClient(username, *password);
  } else {
    AuthenticateWithPlayFab();
  }
}

void PlayFabSignIn::AuthenticateWithPlayFab() {
  ClientApi* api = link_.ApiTo("sign in to");
  if (api == nullptr) {
    return;
  }
  LoginWithAndroidDeviceIDRequest request;
  // The same identifier must come back on later starts, or CreateAccount below would open a new
  // account instead of finding the old one.
  request.AndroidDeviceId = engine::LoadOrCreateDeviceId(engine::Paths::DataDirectory());
  request.CreateAccount = true;
  api->LoginWithAndroidDeviceID(
      request, [](const LoginResult& result) { Live().OnRightAuthenticate(result); }, OnError);
}

void PlayFabSignIn::AuthenticateWithPlayFabClient(const std::string& username,
                                                  const std::string& password) {
  ClientApi* api = link_.ApiTo("sign in to");
  if (api == nullptr) {
    return;
  }
  api->LoginWithPlayFab(
      {username, password},
      [username, password](const LoginResult& result) {
        // Remembered only on success, so a mistyped password does not replace a login that worked.
        // The handler owns copies of both strings because the caller's references may be gone by
        // then.
        passwordLoginOfThisStart = PasswordLogin{username, password};
        Live().OnRightAuthenticate(result);
      },
      OnError);
}

void PlayFabSignIn::OnRightAuthenticate(const LoginResult& result) {
  // Comes first because ClientGetTitleData captures this id for its answer, and the reconciliation
  // later reads it from the link.
  link_._playFabPlayerIdCache = result.PlayFabId;
  if (!isRightVersion) {
    ClientGetTitleData();
    return;
  }
  // Once the version matched, a login to the account already reconciled sends what is owed
  // to it. One that brought another account (the account panel's), or that follows a
  // reconciliation that never finished, reconciles as the start's did: the currencies owed,
  // the balances, then the copies, so that neither the local play nor the account's is lost.
  std::string& reconciled = PlayFabProfileMirror::reconciledPlayFabId;
  if (reconciled != result.PlayFabId) {
    // Emptied before the calls go out, so that saves made while the new account is being
    // reconciled are not pushed to it.
    reconciled.clear();
    currencies_.SendOwedMovesThen(result.PlayFabId,
                                  [] { PlayFabLogin::Instance().GetCurrencys(true); });
    return;
  }
  statistics_.SendOwedPosts(result.PlayFabId);
  // Nothing has to wait for these moves here, so the continuation is empty.
  currencies_.SendOwedMovesThen(result.PlayFabId, [] {});
  // A profile revision is present when an earlier push failed and was kept. The push sends the
  // profile as it is now, not as it was then.
  if (Owed().Load().profileRevision) {
    mirror_.SetUserData();
  }
}

void PlayFabSignIn::ClientGetTitleData() {
  panels_.SetVersionText(account_words::kCheckingVersion);
  ClientApi* api = link_.Api();
  if (api == nullptr) {
    return;
  }
  api->GetTitleData(
      {},
      [account = link_._playFabPlayerIdCache](const GetTitleDataResult& result) {
        PlayFabSignIn& live = Live();
        const auto expected = result.Data.find("VersionAnd");
        // Without the key nothing is decided: the flag keeps its value, the text stays at the
        // checking message, and no balances are read.
        if (expected == result.Data.end()) {
          return;
        }
        // A plain text comparison, so "1.0" and "1.0.0" do not match.
        if (live.versionApp != expected->second) {
          const auto problem = result.Data.find("Problem");
          live.panels_.ShowVersionProblem(problem != result.Data.end() ? problem->second
                                                                       : std::string());
          isRightVersion = false;
          return;
        }
        live.panels_.SetVersionText(account_words::kVersionOk);
        // From here on a later login skips this check and goes straight to the account steps in
        // OnRightAuthenticate.
        isRightVersion = true;
        live.panels_.ShowVersionPanel(false);
        live.currencies_.SendOwedMovesThen(account,
                                           [] { PlayFabLogin::Instance().GetCurrencys(true); });
      },
      [](const PlayFabError& error) {
        // A failed request leaves isRightVersion as it was; if it is still false, the next
        // successful login asks again.
        engine::Log::Error("Got error getting titleData:" + error.GenerateErrorReport());
      });
}

}  // namespace torchward
