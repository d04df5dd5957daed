#pragma once

#include <functional>
#include <string>

#include "engine/singleton.h"

namespace torchward {

class ClientApi;
struct GetUserInventoryResult;
struct PlayFabError;

// The game's side of the backend account. For now it carries what the profile, the wallet
// and the menu need of it: the signed-in test, the profile push, the four statistics posts,
// and the gem and daily video currencies.
class PlayFabLogin : public engine::Singleton<PlayFabLogin> {
 public:
  // Whether a backend client is signed in (false when the game has no backend at all).
  bool IsClientLoggedIn() const;
  // Pushes the profile's JSON form under the user data key "UserData".
  void SetUserData();

  // Takes `cost` gems ("GM") from the backend's balance for a hero paid in gems. The caller
  // lowers the local count itself and does not wait: a refusal goes to OnPlayFabError, and the
  // next currency read puts the backend's balance back into the profile.
  void BuyHeroGems(int cost);

  // The last "DV" (daily videos) balance read, shared by every screen; 0 until one is read.
  static inline int dailyVideoCount = 0;

  // The "Menu" screen's side, set by its builder: the refresh of its video counter (the init
  // of the MenuManager on the object "Menu") and its information pop-up. Empty elsewhere.
  std::function<void()> menuInit;
  std::function<void(const std::string&)> writePopUpPanel;

  // Reads the balances: the daily video count is kept (and the menu's counter refreshed), and
  // the backend's gems ("GM") overwrite the profile's, which is saved.
  void GetCurrencys();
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

 private:
  ClientApi* Api() const;
  void PostStatistic(const std::string& statisticName, int value);
  void ResultGetCurrencies(const GetUserInventoryResult& result);
  bool MenuIsOpen() const;
};

}  // namespace torchward
