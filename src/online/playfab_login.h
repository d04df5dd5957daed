#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/singleton.h"
#include "online/backend_link.h"
#include "online/login_menu_bindings.h"
#include "online/login_panel_texts.h"
#include "online/play_account_route.h"
#include "online/playfab_account.h"
#include "online/playfab_currencies.h"
#include "online/playfab_profile_mirror.h"
#include "online/statistic_posts.h"

namespace torchward {

class ClientApi;
struct LoginResult;
struct PlayFabError;

// The game's side of the backend account: the sign-in when the menu opens, the version check,
// the currencies, the profile mirror, the display name, account creation and recovery, and the
// messages of failed calls. On the "Menu" screen its builder binds the panels and hooks of
// LoginMenuBindings; on other screens a bare instance is made on first use and only talks to
// the backend.
class PlayFabLogin : public engine::Singleton<PlayFabLogin>, public LoginMenuBindings {
 public:
  // The version of this build, compared with the title data's "VersionAnd".
  std::string versionApp = "1.0";

  // The version check matched; written only by it, shared by every screen.
  static inline bool isRightVersion = false;
  // The last "DV" (daily videos) balance read, shared by every screen; 0 until one is read.
  static inline int& dailyVideoCount = PlayFabCurrencies::dailyVideoCount;
  // The account whose remote profile copy was reconciled with the local one in this app start;
  // empty until then. Until it is set, saves are not pushed: the reconciliation pushes the
  // local profile itself when it is the newer copy.
  static inline std::string& reconciledPlayFabId = PlayFabProfileMirror::reconciledPlayFabId;
  // A password login made in this start (the account panel's): every later opening of the menu
  // in this start signs in with it again rather than by device, so the account the player chose
  // stays the one played. Only in memory: it is not remembered across starts.
  struct PasswordLogin {
    std::string username;
    std::string password;
  };
  static inline std::optional<PasswordLogin> passwordLoginOfThisStart;
  // Forgets the shared values, as a new app start does.
  static void ResetSharedValues();

  // Whether a backend client is signed in (false when the game has no backend at all).
  bool IsClientLoggedIn() const;
  // Whether the credential storage holds an account password.
  bool HasStoredPassword() const;

  // Signs in by this device's identifier, creating the anonymous account on a first start.
  void AuthenticateWithPlayFab();
  // Signs in with a user name and password.
  void AuthenticateWithPlayFabClient(const std::string& username, const std::string& password);
  // Compares this build's version with the backend's "VersionAnd".
  void ClientGetTitleData();

  // Reads the balances: the daily video count is kept (and the menu's counter refreshed), and
  // the backend's gems ("GM") overwrite the profile's, which is saved. With getUserData the
  // remote profile is read afterwards.
  void GetCurrencys(bool getUserData = false);
  // Pushes the profile's JSON form under the user data key "UserData", with its revision.
  void SetUserData();
  // Reads the remote profile and reconciles it with the local one.
  void GetUserData();
  // After every save of the profile: counts a revision when the save changed something the
  // player owns, and pushes the profile while signed in once the copies are reconciled.
  void OnProfileSaved();
  // The profile on the device began anew (fresh, or brought back from its backup): it starts a
  // line of its own that agrees with no copy but itself, so it never outranks the account's.
  void OnProfileStartedAnew();

  // Attaches a user name, password and e-mail to the account signed in.
  void SingInNewAccountPlayFab(const std::string& username, const std::string& password,
                               const std::string& email);
  // Sends the password-recovery mail to `email`.
  void RecoverPassword(const std::string& email);

  // The name panel's controls: register the typed name, close the panel, or try `name`.
  void RegisterName();
  void EscValidateName();
  void CheckName(const std::string& name);

  // Takes `cost` gems ("GM") from the backend's balance for a hero paid in gems. The caller
  // lowers the local count itself and does not wait: a refusal goes to OnPlayFabError, and the
  // next currency read puts the backend's balance back into the profile.
  void BuyHeroGems(int cost);
  // Adds gems ("GM") on the backend. On the menu the answer shows "+10 Gems" and reads the
  // balances again.
  void AddGems(int amount);
  // Uses up daily videos ("DV") on the backend; the answer reads the balances again.
  void SubstractDV(int amount);
  // Logs the error; on the menu, shows the player the message its code calls for, if any.
  void OnPlayFabError(const PlayFabError& error);

  void UpdatePlayerStatistics(int coins);               // "WeeklyCoins"
  void UpdatePlayerStatisticsRecord(int coins);         // "RecordCoins"
  void UpdatePlayerStatisticsRecordInMatch(int coins);  // "RecordCoinsInMatch"
  void UpdatePlayerStatisticsRookie(int coins);         // "RookieScore"

  // What the menu's screen state reports: the version panel's text while it shows.
  std::optional<std::string> VersionPanelText() const;
  // Writes the words it shows again, in the profile's language as it is now.
  void RefreshWords();
  bool NamePanelShown() const;

  // This screen's way to the backend, with the player it signed in.
  BackendLink& Link() { return link_; }
  const BackendLink& Link() const { return link_; }
  LoginPanelTexts& Panels() { return panels_; }
  PlayFabCurrencies& Currencies() { return currencies_; }
  PlayFabProfileMirror& Mirror() { return mirror_; }
  PlayFabAccount& Account() { return account_; }

 protected:
  // The start-up runs once the builder has bound the panels.
  void Start() override;

 private:
  std::optional<std::string> StoredPassword() const;
  void OnRightAuthenticate(const LoginResult& result);

  BackendLink link_{*this};
  LoginPanelTexts panels_{*this, link_};
  PlayAccountRoute route_{link_};
  StatisticPosts statistics_{link_, route_};
  PlayFabProfileMirror mirror_{link_, statistics_};
  PlayFabCurrencies currencies_{link_, panels_, route_};
  PlayFabAccount account_{link_, panels_};
};

}  // namespace torchward
