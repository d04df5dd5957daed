#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "screens/calendar/round_trip_time.h"

// The daily reward calendar's arithmetic with every input given: which day a player may claim
// now, how long until the next claim, and how a span reads on the countdown. DailyRewards feeds
// it the clock and the stored claim; tests feed it anything.
namespace torchward::daily_reward_rules {

// A claim opens the next one this long after it.
inline constexpr Ticks kClaimInterval = std::chrono::hours{24};

// The last claim as the preference store keeps it.
struct StoredClaim {
  std::string lastRewardTime;  // "LastRewardTime": the round-trip form, empty when none
  int lastReward = 0;          // "LastReward": the day claimed, 0 when none
};

enum class Verdict {
  kNeverClaimed,   // nothing stored: day 1
  kTooSoon,        // under 24 hours since the claim: nothing
  kNextDay,        // 24 to 48 hours: the day after the last one
  kCycleComplete,  // 24 to 48 hours after the cycle's last day: day 1
  kCycleReset,     // 48 hours or more: day 1
  kDamaged,        // a stored value the calendar cannot have written: day 1
  kNoRewards,      // a cycle without days: nothing, ever
};

struct ClaimCheck {
  Verdict verdict = Verdict::kNeverClaimed;
  int availableReward = 0;                   // the day that can be claimed now; 0 when none
  int lastReward = 0;                        // the last day claimed, 0 once the cycle starts again
  std::optional<RewardTime> lastRewardTime;  // the claim's moment when one was read
  // Whole hours from the claim to now, cut towards zero: negative after the clock went back.
  std::int64_t hoursAgo = 0;
};

// What can be claimed at `now` (the clock plus any debug shift) of a cycle of `rewardCount`
// days. The elapsed time counts as an absolute value, so a clock set back a day or more
// opens a claim too.
ClaimCheck CheckRewards(const StoredClaim& stored, RewardTime now, int rewardCount);

// The time left until the claim after the one at `lastRewardTime`; 0 or less once it is open.
Ticks GetTimeDifference(RewardTime lastRewardTime, RewardTime now);

// "HH:MM:SS" of the span's hours component (0 to 23), minutes and seconds, each cut towards
// zero and written with at least two digits (a negative one with its sign).
std::string GetFormattedTime(Ticks span);

}  // namespace torchward::daily_reward_rules
