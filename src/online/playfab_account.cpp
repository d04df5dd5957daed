/*
 * Sends the account requests through the ClientApi the link hands out, and sends nothing when it
 * hands out none. The answers go through Live() and capture no `this`, since the screen that asked
 * may be gone by then. An accepted user name and password are kept and followed by a new sign-in.
 * A display name accepted from the name panel is recorded in the profile, then leads to the daily
 * reward or the first run.
 */
#include "online/playfab_account.h"

#include "engine/credential_store.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "online/account_words.h"
#include "online/backend_link.h"
#include "online/login_panel_texts.h"
#include "online/playfab_login.h"
#include "online/playfab_login_support.h"
#include "online/playfab_messages.h"
#include "profile/user_settings_repository.h"
#include "services/client_api.h"

namespace torchward {

using playfab_login_support::OnError;
using playfab_login_support::Profile;

namespace {

// The answers may come after the screen changed: each reaches the account of the screen open
// then.
PlayFabAccount& Live() {
  return PlayFabLogin::Instance().Account();
}

}  // namespace

void PlayFabAccount::SingInNewAccountPlayFab(const std::string& username,
                                             const std::string& password,
                                             const std::string& email) {
  engine::Log::Plain("username: " + username);
  engine::Log::Plain("email: " + email);
  ClientApi* api = link_.ApiTo("add the account to");
  if (api == nullptr) {
    return;
  }
  // The answer holds its own copies of the three strings, because the caller's references may have
  // ended by the time it runs.
  api->AddUsernamePassword(
      {username, password, email},
      [username, password, email](const AddUsernamePasswordResult&) {
        PlayFabAccount& live = Live();
        live.panels_.WriteAccountPanel(
            InLanguage(account_words::kAccountAdded, Profile().UserData.language));
        live.panels_.CloseAccountForms();
        UserSettingsRepository& holder = Profile();
        holder.UserData.username = username;
        holder.UserData.email = email;
        auto* store = live.link_.GetRuntime().Services().TryGet<engine::CredentialStore>();
        // The password goes to the credential store and not into UserData. A missing store or a
        // failed write is only logged: the profile is still saved and the sign-in still follows,
        // as it uses the copy in hand.
        if (store == nullptr || !store->Set(UserSettingsRepository::kPasswordKey, password)) {
          engine::Log::Error("The account password could not be stored safely");
        }
        holder.Save();
        PlayFabLogin::Instance().AuthenticateWithPlayFabClient(username, password);
      },
      OnError);
}

void PlayFabAccount::RecoverPassword(const std::string& email) {
  ClientApi* api = link_.ApiTo("send the recovery mail");
  if (api == nullptr) {
    return;
  }
  api->SendAccountRecoveryEmail(
      {email},
      [](const SendAccountRecoveryEmailResult&) {
        Live().panels_.WriteAccountPanel(
            InLanguage(account_words::kRecoveryMailSent, Profile().UserData.language));
      },
      OnError);
}

void PlayFabAccount::RegisterName() {
  ClientApi* api = link_.ApiTo("register the name with");
  if (api == nullptr) {
    return;
  }
  // A refusal goes to OnFailName and not to OnError, so that the player reads a text made for
  // names.
  api->UpdateUserTitleDisplayName(
      {panels_.TypedName()},
      [](const UpdateUserTitleDisplayNameResult&) { Live().OnValidateName(); },
      [](const PlayFabError& error) { Live().OnFailName(error); });
}

void PlayFabAccount::OnFailName(const PlayFabError& error) {
  playfab_login_support::LogReport(error);
  panels_.ShowInfo(NameRefusalForPlayer(error, Profile().UserData.language));
}

// Sets both marks of an accepted name: validateName for this instance, which lets EscValidateName
// close the panel, and registeredPlayfabName in the saved profile, which keeps the menu's start
// from opening the panel again.
void PlayFabAccount::OnValidateName() {
  panels_.ShowNamePanel(false);
  validateName = true;
  panels_.ShowInfo(InLanguage(account_words::kNameAvailable, Profile().UserData.language));
  UserSettingsRepository& holder = Profile();
  holder.UserData.registeredPlayfabName = true;
  holder.Save();
  ValidateName();
}

void PlayFabAccount::ValidateName() {
  if (Profile().UserData.tutorialDone) {
    panels_.ShowDailyReward();
  } else {
    link_.GetRuntime().Scenes().LoadScene("Game");
  }
}

// Has three outcomes. Signed out with no accepted name, the panel closes and the profile is left
// alone, so the next menu start asks again. Signed in with no accepted name, it stays open with a
// hint. With an accepted name, the registration is saved and the panel closes.
void PlayFabAccount::EscValidateName() {
  if (!validateName && !link_.IsClientLoggedIn()) {
    // No name can be checked without the backend: the panel lets an offline player play, and
    // asks again at the next start.
    panels_.ShowNamePanel(false);
    return;
  }
  if (!validateName) {
    panels_.ShowInfo(InLanguage(account_words::kCheckNameFirst, Profile().UserData.language));
    return;
  }
  UserSettingsRepository& holder = Profile();
  holder.UserData.registeredPlayfabName = true;
  holder.Save();
  panels_.ShowNamePanel(false);
}

// Success goes straight to ValidateName, so neither validateName nor registeredPlayfabName is
// changed on this path.
void PlayFabAccount::CheckName(const std::string& name) {
  ClientApi* api = link_.ApiTo("register the name with");
  if (api == nullptr) {
    return;
  }
  api->UpdateUserTitleDisplayName(
      {name}, [](const UpdateUserTitleDisplayNameResult&) { Live().ValidateName(); }, OnError);
}

}  // namespace torchward
