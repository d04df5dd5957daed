/*
 * Folds posted values into versioned scores and reads leaderboards out of the store. Every post
 * and board read first asks Current for the statistic's version, and that call is also where a due
 * reset takes place: no timer runs, so a new period begins with the first call that notices it.
 * Scores are stored under their version, so raising the version is what empties a board. The
 * configuration supplies aggregation and reset period, and the clock supplies both the period and
 * the time a score was reached.
 */
#include "backend/backend_statistics.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "backend/backend_errors.h"

namespace torchward {

namespace {

using std::chrono::sys_days;
using std::chrono::sys_seconds;

// Works in 64 bits so that a sum outside int32 comes back intact for Post to refuse: 2147483647 +
// 1 gives 2147483648 here instead of wrapping.
std::int64_t Fold(StatisticAggregation aggregation, std::int64_t old, std::int64_t value) {
  switch (aggregation) {
    case StatisticAggregation::kMin:
      return std::min(old, value);
    case StatisticAggregation::kMax:
      return std::max(old, value);
    case StatisticAggregation::kSum:
      return old + value;
    case StatisticAggregation::kLast:
      break;
  }
  return value;
}

PlayerLeaderboardEntry Entry(const BackendBoardRow& row, std::int64_t position) {
  // A board of more than two thousand million players is beyond this game.
  const auto place = static_cast<std::int32_t>(
      std::min<std::int64_t>(position, std::numeric_limits<std::int32_t>::max()));
  return {row.PlayFabId, row.DisplayName.empty() ? std::nullopt : std::optional(row.DisplayName),
          row.Value, place};
}

}  // namespace

BackendStatistics::BackendStatistics(BackendStore& store, const BackendConfig& config,
                                     const engine::Clock& clock)
    : store_(store), config_(config), clock_(clock) {}

// Finds the start by rounding down in UTC. A statistic that never resets gets the epoch, a fixed
// value that does not depend on the moment.
sys_seconds BackendStatistics::PeriodStart(StatisticReset reset, sys_seconds moment) {
  const sys_days day = std::chrono::floor<std::chrono::days>(moment);
  switch (reset) {
    case StatisticReset::kHour:
      return std::chrono::floor<std::chrono::hours>(moment);
    case StatisticReset::kDay:
      return day;
    case StatisticReset::kWeek:
      // Subtracting weekdays gives 0 to 6 days, wrapping round the week: a Wednesday goes back 2
      // days, and a Sunday goes back 6, not forward 1.
      return day - (std::chrono::weekday(day) - std::chrono::Monday);
    case StatisticReset::kMonth: {
      const std::chrono::year_month_day date(day);
      return sys_days(date.year() / date.month() / 1);
    }
    case StatisticReset::kNever:
      break;
  }
  return sys_seconds{};
}

// Expects a start made by PeriodStart; the hour case adds to it without rounding. A statistic that
// never resets gets the largest time there is.
sys_seconds BackendStatistics::NextPeriodStart(StatisticReset reset, sys_seconds periodStart) {
  const sys_days day = std::chrono::floor<std::chrono::days>(periodStart);
  switch (reset) {
    case StatisticReset::kHour:
      return periodStart + std::chrono::hours(1);
    case StatisticReset::kDay:
      return day + std::chrono::days(1);
    case StatisticReset::kWeek:
      return day + std::chrono::weeks(1);
    case StatisticReset::kMonth: {
      const std::chrono::year_month_day date(day);
      // The month is added to its first day, a date every month has, and December rolls over into
      // January of the next year.
      return sys_days((date.year() / date.month() / 1) + std::chrono::months(1));
    }
    case StatisticReset::kNever:
      break;
  }
  return sys_seconds::max();
}

BackendStatisticConfig BackendStatistics::ConfigOf(const std::string& name) const {
  const auto found = config_.Statistics.find(name);
  return found == config_.Statistics.end() ? BackendStatisticConfig{} : found->second;
}

// Can write to the store even when `create` is false, since a due reset is saved whoever notices
// it. However many periods have passed, the version grows by one: a daily statistic at version 3,
// untouched for five days, goes to 4 with today as its start. A clock that moves backwards causes
// no reset, as only a later period start counts.
std::optional<BackendStatisticDefinition> BackendStatistics::Current(const std::string& name,
                                                                     bool create) {
  const StatisticReset reset = ConfigOf(name).Reset;
  const sys_seconds periodStart = PeriodStart(reset, clock_.Now());
  auto definition = store_.StatisticDefinition(name);
  if (!definition) {
    // A configured statistic has a board (empty, with its next reset) before its first post.
    if (!create) {
      return config_.Statistics.contains(name)
                 ? std::optional(BackendStatisticDefinition{0, periodStart})
                 : std::nullopt;
    }
    definition = BackendStatisticDefinition{0, periodStart};
    store_.SetStatisticDefinition(name, *definition);
  } else if (reset != StatisticReset::kNever && periodStart > definition->PeriodStart) {
    // The old version's scores stay stored; the new version starts empty.
    definition = BackendStatisticDefinition{definition->Version + 1, periodStart};
    store_.SetStatisticDefinition(name, *definition);
  }
  return definition;
}

void BackendStatistics::Post(const std::string& playFabId,
                             const std::vector<StatisticUpdate>& updates) {
  const sys_seconds now = clock_.Now();
  for (const StatisticUpdate& update : updates) {
    // With `create` true Current returns a definition in every case, so the result is dereferenced
    // unchecked.
    const BackendStatisticDefinition definition = *Current(update.StatisticName, true);
    // The score is read anew for each update, so two updates of one statistic in the same post
    // fold one after the other.
    const auto old = store_.Score(playFabId, update.StatisticName, definition.Version);
    const std::int64_t value =
        old ? Fold(ConfigOf(update.StatisticName).Aggregation, old->Value, update.Value)
            : update.Value;
    if (value > std::numeric_limits<std::int32_t>::max() ||
        value < std::numeric_limits<std::int32_t>::min()) {
      throw BackendRefusal(
          MakeBackendError(backend_error::kStatisticValueAggregationOverflow,
                           "The value of " + update.StatisticName + " would overflow"));
    }
    // An unchanged value is not written, since that would replace ReachedAt and cost the player
    // their place among equal scores. With kMax, posting 300 over 500 leaves the row alone. A
    // first score is stored even when it is 0.
    if (!old || old->Value != value) {
      store_.SetScore(playFabId, update.StatisticName, definition.Version,
                      {static_cast<std::int32_t>(value), now});
    }
  }
}

// Fills in what both board reads share, leaving the rows to the caller; NextReset stays unset for
// a statistic that never resets.
GetLeaderboardResult BackendStatistics::Board(const std::string& name,
                                              const BackendStatisticDefinition& definition) {
  GetLeaderboardResult result;
  result.Version = definition.Version;
  const StatisticReset reset = ConfigOf(name).Reset;
  if (reset != StatisticReset::kNever) {
    result.NextReset = NextPeriodStart(reset, definition.PeriodStart);
  }
  return result;
}

GetLeaderboardResult BackendStatistics::Around(const std::string& playFabId,
                                               const std::string& name, int count) {
  const auto definition = Current(name, false);
  if (!definition) {
    return {};
  }
  GetLeaderboardResult result = Board(name, *definition);
  const auto score = store_.Score(playFabId, name, definition->Version);
  // A player with no value yet is placed where a first value of 0 posted now would rank.
  const BackendBoardKey key = score ? BackendBoardKey{score->Value, score->ReachedAt, playFabId}
                                    : BackendBoardKey{0, clock_.Now(), playFabId};
  const auto ahead = store_.RowsAhead(name, definition->Version, key, count - 1);
  const auto from = store_.RowsFrom(name, definition->Version, key, count);
  // Up to half of the other rows are taken from ahead, then the rest from the player's place on,
  // and places left over at the bottom go back to the rows ahead. With a count of 5, a player in
  // mid-board gets 2 ahead and 3 from their own row on. The last player has 1 row from there, so
  // takeFrom is 1 and takeAhead grows from 2 to 4. The first player has none ahead and takes all 5
  // from their own row.
  std::size_t takeAhead = std::min(ahead.size(), static_cast<std::size_t>((count - 1) / 2));
  const std::size_t takeFrom = std::min(from.size(), static_cast<std::size_t>(count) - takeAhead);
  takeAhead = std::min(ahead.size(), static_cast<std::size_t>(count) - takeFrom);

  // The first row shown lies takeAhead places above the key: with 40 scores ahead and 2 of them
  // shown, numbering starts at 38 and the key's own place is 40.
  std::int64_t position =
      store_.CountAhead(name, definition->Version, key) - static_cast<std::int64_t>(takeAhead);
  // The rows ahead come nearest first, so they are walked backwards to put the list in board
  // order.
  for (std::size_t i = takeAhead; i > 0; --i) {
    result.Leaderboard.push_back(Entry(ahead[i - 1], position++));
  }
  for (std::size_t i = 0; i < takeFrom; ++i) {
    result.Leaderboard.push_back(Entry(from[i], position++));
  }
  return result;
}

// Positions count from 0, and the first row returned is numbered `start`. An unknown statistic
// gives a default result, without the version that an empty board still has.
GetLeaderboardResult BackendStatistics::FromPosition(const std::string& name, std::int64_t start,
                                                     int count) {
  const auto definition = Current(name, false);
  if (!definition) {
    return {};
  }
  GetLeaderboardResult result = Board(name, *definition);
  std::int64_t position = start;
  for (const BackendBoardRow& row : store_.TopRows(name, definition->Version, start, count)) {
    result.Leaderboard.push_back(Entry(row, position++));
  }
  return result;
}

}  // namespace torchward
