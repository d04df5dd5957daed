/*
 * Adds a user name and password to the account signed in, asks for the recovery mail and registers
 * display names, as operations of PlayFabLogin itself. Each one first asks link_ for the api and
 * ends there when it gets none. The answers look the instance up again when they arrive, so they
 * write to the panels of the screen open at that moment. A name registered from the panel passes
 * through OnValidateName to ValidateName, which chooses where the player goes next.
 */
#include <string>

#include "engine/credential_store.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "online/account_words.h"
#include "online/playfab_login.h"
#include "online/playfab_login_support.h"
#include "online/playfab_messages.h"
#include "profile/user_settings_repository.h"
#include "services/client_api.h"

// The account's own operations: a user name and password added, the recovery mail, the
// display name.
namespace torchward {

using playfab_login_support::OnError;
using playfab_login_support::Profile;

void PlayFabLogin::SingInNewAccountPlayFab(const std::string& username, const std::string& password,
                                           const std::string& email) {
  engine::Log::Plain("username: " + username);
  engine::Log::Plain("email: " + email);
  ClientApi* api = link_.ApiTo("add the account to");
  if (api == nullptr) {
    return;
  }
  // The strings are captured by value because the answer may run long after this method has
  // returned.
  api->AddUsernamePassword(
      {username, password, email},
      [username, password, email](const AddUsernamePasswordResult&) {
        PlayFabLogin& login = PlayFabLogin::Instance();
        login.Panels().WriteAccountPanel(
            InLanguage(account_words::kAccountAdded, Profile().UserData.language));
        login.Panels().CloseAccountForms();
        UserSettingsRepository& holder = Profile();
        // The name and e-mail enter the profile only once the backend has accepted them, so a
        // refused request leaves the saved ones as they were.
        holder.UserData.username = username;
        holder.UserData.email = email;
        auto* store = login.Link().GetRuntime().Services().TryGet<engine::CredentialStore>();
        // Failing to keep the password does not stop the rest: the error is logged, the profile
        // saved, and the sign-in below uses the captured password.
        if (store == nullptr || !store->Set(UserSettingsRepository::kPasswordKey, password)) {
          engine::Log::Error("The account password could not be stored safely");
        }
        holder.Save();
        login.AuthenticateWithPlayFabClient(username, password);
      },
      OnError);
}

void PlayFabLogin::RecoverPassword(const std::string& email) {
  ClientApi* api = link_.ApiTo("send the recovery mail");
  if (api == nullptr) {
    return;
  }
  api->SendAccountRecoveryEmail(
      {email},
      [](const SendAccountRecoveryEmailResult&) {
        PlayFabLogin::Instance().Panels().WriteAccountPanel(
            InLanguage(account_words::kRecoveryMailSent, Profile().UserData.language));
      },
      OnError);
}

void PlayFabLogin::RegisterName() {
  ClientApi* api = link_.ApiTo("register the name with");
  if (api == nullptr) {
    return;
  }
  // The name is read from the panel at the moment of the call, so later typing does not change
  // what was asked for.
  api->UpdateUserTitleDisplayName(
      {panels_.TypedName()},
      [](const UpdateUserTitleDisplayNameResult&) { PlayFabLogin::Instance().OnValidateName(); },
      [](const PlayFabError& error) { PlayFabLogin::Instance().OnFailName(error); });
}

// The full error goes to the log, while the player gets a wording in the profile's language. The
// panel is not closed here, so another name can be tried.
void PlayFabLogin::OnFailName(const PlayFabError& error) {
  playfab_login_support::LogReport(error);
  panels_.ShowInfo(NameRefusalForPlayer(error, Profile().UserData.language));
}

// The profile is saved before ValidateName runs, because that may load another scene; the
// registration is then already on record.
void PlayFabLogin::OnValidateName() {
  panels_.ShowNamePanel(false);
  validateName = true;
  panels_.ShowInfo(InLanguage(account_words::kNameAvailable, Profile().UserData.language));
  UserSettingsRepository& holder = Profile();
  holder.UserData.registeredPlayfabName = true;
  holder.Save();
  ValidateName();
}

void PlayFabLogin::ValidateName() {
  if (Profile().UserData.tutorialDone) {
    panels_.ShowDailyReward();
  } else {
    GetRuntime().Scenes().LoadScene("Game");
  }
}

// The sign-in only matters while no name has been accepted. Signed out, the panel closes with
// nothing saved; signed in, the player is told to check a name first. After an accepted name the
// registration is saved again and the panel closes.
void PlayFabLogin::EscValidateName() {
  if (!validateName && !IsClientLoggedIn()) {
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

// Takes the name from the caller and not from the panel. Success skips OnValidateName, so it saves
// nothing and shows no "available" text, and a refusal takes the general error path.
void PlayFabLogin::CheckName(const std::string& name) {
  ClientApi* api = link_.ApiTo("register the name with");
  if (api == nullptr) {
    return;
  }
  api->UpdateUserTitleDisplayName(
      {name},
      [](const UpdateUserTitleDisplayNameResult&) { PlayFabLogin::Instance().ValidateName(); },
      OnError);
}

}  // namespace torchward
