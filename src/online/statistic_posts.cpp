/*
 * Posts coin counts to named leaderboard statistics, or files them among the owed calls when the
 * play's account cannot be served yet. The four public updates differ only in the statistic's name
 * and meet in PostStatistic. Owed posts run through the same function, so they face the same
 * checks again.
 */
#include "online/statistic_posts.h"

#include "engine/log.h"
#include "online/backend_link.h"
#include "online/pending_backend_calls.h"
#include "online/play_account_route.h"
#include "online/playfab_login_support.h"
#include "services/client_api.h"

namespace torchward {

using playfab_login_support::LogReport;
using playfab_login_support::Owed;

void StatisticPosts::UpdatePlayerStatistics(int coins) {
  PostStatistic("WeeklyCoins", coins);
}
void StatisticPosts::UpdatePlayerStatisticsRecord(int coins) {
  PostStatistic("RecordCoins", coins);
}
void StatisticPosts::UpdatePlayerStatisticsRecordInMatch(int coins) {
  PostStatistic("RecordCoinsInMatch", coins);
}
void StatisticPosts::UpdatePlayerStatisticsRookie(int coins) {
  PostStatistic("RookieScore", coins);
}

void StatisticPosts::SendOwedPosts(const std::string& account) {
  for (const PendingStatistic& statistic : Owed().TakeStatistics(route_.OwedTo(account))) {
    PostStatistic(statistic.name, statistic.value);
  }
}

void StatisticPosts::PostStatistic(const std::string& statisticName, int value) {
  ClientApi* api = link_.ApiTo("post " + statisticName + " to");
  if (api == nullptr) {
    return;
  }
  // The account is fixed before the request leaves, so a failure that arrives after an account
  // change is still filed under the account that was playing.
  const PendingStatistic statistic{statisticName, value, route_.PlayAccount()};
  if (!route_.CanSendFor(statistic.account)) {
    Owed().AddStatistic(statistic);
    return;
  }
  UpdatePlayerStatisticsRequest request;
  request.Statistics.push_back({statisticName, value});
  api->UpdatePlayerStatistics(
      request, [](const UpdatePlayerStatisticsResult&) { engine::Log::Plain("Complete"); },
      [statistic](const PlayFabError& error) {
        LogReport(error);
        if (KeepsStatisticPost(error)) {
          Owed().AddStatistic(statistic);
        }
      });
}

}  // namespace torchward
