#pragma once

#include <string>

#include "engine/singleton.h"

namespace torchward {

class ClientApi;

// The game's side of the backend account. For now it carries what the profile and the
// wallet need of it: the signed-in test, the profile push and the four statistics posts.
class PlayFabLogin : public engine::Singleton<PlayFabLogin> {
 public:
  // Whether a backend client is signed in (false when the game has no backend at all).
  bool IsClientLoggedIn() const;
  // Pushes the profile's JSON form under the user data key "UserData".
  void SetUserData();

  // Takes `cost` gems ("GM") from the backend's balance for a hero paid in gems. The caller
  // lowers the local count itself and does not wait: a refusal is only logged, and the next
  // currency read puts the backend's balance back into the profile.
  void BuyHeroGems(int cost);

  void UpdatePlayerStatistics(int coins);               // "WeeklyCoins"
  void UpdatePlayerStatisticsRecord(int coins);         // "RecordCoins"
  void UpdatePlayerStatisticsRecordInMatch(int coins);  // "RecordCoinsInMatch"
  void UpdatePlayerStatisticsRookie(int coins);         // "RookieScore"

 private:
  ClientApi* Api() const;
  void PostStatistic(const std::string& statisticName, int value);
};

}  // namespace torchward
