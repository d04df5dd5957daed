#pragma once

#include <optional>
#include <string>

namespace torchward {

class BackendLink;
class LoginPanelTexts;
class PlayFabCurrencies;
class PlayFabProfileMirror;
class StatisticPosts;
struct LoginResult;

// The sign-in when the menu opens, by this device or with the account's user name and
// password, and the first sign-in's version check against the title data. Only a matching
// version goes on: the currency moves owed, the balances, then the profile's copy. A later
// sign-in sends what is owed to its account, or reconciles again when it brought another.
class PlayFabSignIn {
 public:
  PlayFabSignIn(BackendLink& link, LoginPanelTexts& panels, PlayFabProfileMirror& mirror,
                PlayFabCurrencies& currencies, StatisticPosts& statistics)
      : link_(link),
        panels_(panels),
        mirror_(mirror),
        currencies_(currencies),
        statistics_(statistics) {}

  // The version of this build, compared with the title data's "VersionAnd".
  std::string versionApp = "1.0";

  // The version check matched; written only by it, shared by every screen.
  static inline bool isRightVersion = false;
  // A password login made in this start (the account panel's): every later opening of the menu
  // in this start signs in with it again rather than by device, so the account the player chose
  // stays the one played. Only in memory: it is not remembered across starts.
  struct PasswordLogin {
    std::string username;
    std::string password;
  };
  static inline std::optional<PasswordLogin> passwordLoginOfThisStart;

  // The menu's sign-in: again with this start's password login, else with the profile's user
  // name and the stored password, else by device.
  void SignInAsTheMenuOpens();
  // Signs in by this device's identifier, creating the anonymous account on a first start.
  void AuthenticateWithPlayFab();
  // Signs in with a user name and password.
  void AuthenticateWithPlayFabClient(const std::string& username, const std::string& password);
  // Compares this build's version with the backend's "VersionAnd".
  void ClientGetTitleData();
  // Whether the credential storage holds an account password.
  bool HasStoredPassword() const;

 private:
  std::optional<std::string> StoredPassword() const;
  void OnRightAuthenticate(const LoginResult& result);

  BackendLink& link_;
  LoginPanelTexts& panels_;
  PlayFabProfileMirror& mirror_;
  PlayFabCurrencies& currencies_;
  StatisticPosts& statistics_;
};

}  // namespace torchward
