#pragma once

#include <optional>
#include <string>

#include "engine/singleton.h"
#include "online/backend_link.h"
#include "online/login_menu_bindings.h"
#include "online/login_panel_texts.h"
#include "online/play_account_route.h"
#include "online/playfab_account.h"
#include "online/playfab_currencies.h"
#include "online/playfab_profile_mirror.h"
#include "online/playfab_sign_in.h"
#include "online/statistic_posts.h"

namespace torchward {

struct PlayFabError;

// The game's side of the backend account, one per screen: the screens, the profile mirror and
// the driver call its operations, and it hands each to the part whose job it is: the sign-in
// and version check, the profile's copy, the currencies, the statistic posts, the account's
// own operations and the texts of its panels. On the "Menu" screen its builder binds the
// panels and hooks of LoginMenuBindings; on other screens a bare instance is made on first use
// and only talks to the backend. The answers of the backend reach the instance of the screen
// open when they come.
class PlayFabLogin : public engine::Singleton<PlayFabLogin>, public LoginMenuBindings {
 public:
  // The values shared by every screen, kept by the parts that write them.
  static inline bool& isRightVersion = PlayFabSignIn::isRightVersion;
  static inline int& dailyVideoCount = PlayFabCurrencies::dailyVideoCount;
  static inline std::string& reconciledPlayFabId = PlayFabProfileMirror::reconciledPlayFabId;
  // Forgets the shared values, as a new app start does.
  static void ResetSharedValues();

  bool IsClientLoggedIn() const;
  bool HasStoredPassword() const;

  // Sign-in and version check (PlayFabSignIn).
  void AuthenticateWithPlayFab();
  void AuthenticateWithPlayFabClient(const std::string& username, const std::string& password);
  void ClientGetTitleData();

  // The currencies (PlayFabCurrencies); `getUserData` reads the remote profile afterwards.
  void GetCurrencys(bool getUserData = false);
  void BuyHeroGems(int cost);
  void AddGems(int amount);
  void SubstractDV(int amount);

  // The profile's copy on the account (PlayFabProfileMirror).
  void SetUserData();
  void GetUserData();
  void OnProfileSaved();
  void OnProfileStartedAnew();

  // The account's own operations and the name panel's controls (PlayFabAccount).
  void SingInNewAccountPlayFab(const std::string& username, const std::string& password,
                               const std::string& email);
  void RecoverPassword(const std::string& email);
  void RegisterName();
  void EscValidateName();
  void CheckName(const std::string& name);

  // A run's coins on the leaderboard statistics (StatisticPosts).
  void UpdatePlayerStatistics(int coins);               // "WeeklyCoins"
  void UpdatePlayerStatisticsRecord(int coins);         // "RecordCoins"
  void UpdatePlayerStatisticsRecordInMatch(int coins);  // "RecordCoinsInMatch"
  void UpdatePlayerStatisticsRookie(int coins);         // "RookieScore"

  // Logs the error; on the menu, shows the player the message its code calls for, if any.
  void OnPlayFabError(const PlayFabError& error);

  // What the menu's screen state reports, and its words again in the profile's language.
  std::optional<std::string> VersionPanelText() const;
  bool NamePanelShown() const;
  void RefreshWords();

  // The parts, for the answers that come back to this screen's instance.
  BackendLink& Link() { return link_; }
  const BackendLink& Link() const { return link_; }
  LoginPanelTexts& Panels() { return panels_; }
  PlayFabSignIn& SignIn() { return signIn_; }
  PlayFabProfileMirror& Mirror() { return mirror_; }
  PlayFabCurrencies& Currencies() { return currencies_; }
  PlayFabAccount& Account() { return account_; }

 protected:
  // The start-up runs once the builder has bound the panels.
  void Start() override;

 private:
  BackendLink link_{*this};
  LoginPanelTexts panels_{*this, link_};
  PlayAccountRoute route_{link_};
  StatisticPosts statistics_{link_, route_};
  PlayFabProfileMirror mirror_{link_, statistics_};
  PlayFabCurrencies currencies_{link_, panels_, route_};
  PlayFabSignIn signIn_{link_, panels_, mirror_, currencies_, statistics_};
  PlayFabAccount account_{link_, panels_};
};

}  // namespace torchward
