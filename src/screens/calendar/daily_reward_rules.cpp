/*
 * Decides from a stored claim and a given time which day's reward is due, and works out and
 * formats the wait until the next one. The caller passes in the time and the record, and nothing
 * is stored here.
 */
#include "screens/calendar/daily_reward_rules.h"

#include <string>

namespace torchward::daily_reward_rules {
namespace {

using std::chrono::hours;

ClaimCheck DayOneAgain(Verdict verdict, std::optional<RewardTime> lastRewardTime = {},
                       std::int64_t hoursAgo = 0) {
  return {verdict, 1, 0, lastRewardTime, hoursAgo};
}

// At least two digits, after the sign of a negative number.
std::string TwoDigits(long long value) {
  // Negating as unsigned keeps even the lowest value from overflowing; -5 becomes "-05".
  const unsigned long long magnitude =
      value < 0 ? 0ULL - static_cast<unsigned long long>(value) : value;
  return (value < 0 ? "-" : "") + std::string(magnitude < 10 ? "0" : "") +
         std::to_string(magnitude);
}

}  // namespace

ClaimCheck CheckRewards(const StoredClaim& stored, RewardTime now, int rewardCount) {
  if (rewardCount < 1) {
    return {Verdict::kNoRewards, 0, 0, std::nullopt, 0};
  }
  if (stored.lastReward < 0 || stored.lastReward > rewardCount) {
    return DayOneAgain(Verdict::kDamaged);
  }
  if (stored.lastRewardTime.empty()) {
    return {Verdict::kNeverClaimed, 1, stored.lastReward, std::nullopt, 0};
  }
  const std::optional<RewardTime> claimed = ParseRoundTripTime(stored.lastRewardTime);
  if (!claimed) {
    return DayOneAgain(Verdict::kDamaged);
  }
  const Ticks elapsed = now - *claimed;
  const std::int64_t hoursAgo = elapsed / hours{1};
  // Whole intervals are counted without their sign, so a claim dated ahead of `now` is judged by
  // its distance too, while hoursAgo keeps the sign. At 1.5 intervals the count is 1 and the next
  // day is due; at 2 the cycle starts again.
  const std::int64_t daysAgo = (elapsed < Ticks::zero() ? -elapsed : elapsed) / kClaimInterval;
  if (daysAgo == 0) {
    return {Verdict::kTooSoon, 0, stored.lastReward, claimed, hoursAgo};
  }
  if (daysAgo >= 2) {
    return DayOneAgain(Verdict::kCycleReset, claimed, hoursAgo);
  }
  if (stored.lastReward == rewardCount) {
    return DayOneAgain(Verdict::kCycleComplete, claimed, hoursAgo);
  }
  return {Verdict::kNextDay, stored.lastReward + 1, stored.lastReward, claimed, hoursAgo};
}

Ticks GetTimeDifference(RewardTime lastRewardTime, RewardTime now) {
  // The result is negative once the interval has passed.
  return lastRewardTime + kClaimInterval - now;
}

std::string GetFormattedTime(Ticks span) {
  using namespace std::chrono;
  // Whole days are dropped: 25 hours, 3 minutes and 4 seconds reads "01:03:04".
  return TwoDigits(duration_cast<hours>(span).count() % 24) + ":" +
         TwoDigits(duration_cast<minutes>(span).count() % 60) + ":" +
         TwoDigits(duration_cast<seconds>(span).count() % 60);
}

}  // namespace torchward::daily_reward_rules
