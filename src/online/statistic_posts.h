#pragma once

#include <string>

namespace torchward {

class BackendLink;
class PlayAccountRoute;

// The posts of a finished run's coins to the leaderboard statistics. A post made offline, or
// before the play's account is signed in and reconciled, is kept among the owed calls and
// sent at that account's next sign-in.
class StatisticPosts {
 public:
  StatisticPosts(const BackendLink& link, const PlayAccountRoute& route)
      : link_(link), route_(route) {}

  void UpdatePlayerStatistics(int coins);               // "WeeklyCoins"
  void UpdatePlayerStatisticsRecord(int coins);         // "RecordCoins"
  void UpdatePlayerStatisticsRecordInMatch(int coins);  // "RecordCoinsInMatch"
  void UpdatePlayerStatisticsRookie(int coins);         // "RookieScore"

  // Sends the posts owed to `account`, now signed in with its copy reconciled.
  void SendOwedPosts(const std::string& account);

 private:
  void PostStatistic(const std::string& statisticName, int value);

  const BackendLink& link_;
  const PlayAccountRoute& route_;
};

}  // namespace torchward
