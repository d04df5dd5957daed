/*
 * Keeps the time, the stored claim and the prize that can be claimed now. InitializeTimer reads
 * the clock and the debug shift, checks the claim and tells its listeners; TickTime then moves the
 * time on between clock readings. CheckRewards passes the stored values to the rules and copies
 * the outcome into the public fields, so those are only as fresh as the last check. ClaimPrize
 * tells its listeners, stores the claim and checks again.
 */
#include "screens/calendar/daily_rewards.h"

#include <cmath>
#include <cstdlib>

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/runtime.h"
#include "screens/calendar/daily_reward_rules.h"

namespace torchward {
namespace {

using namespace std::chrono;

constexpr const char* kLastRewardTimeKey = "LastRewardTime";
constexpr const char* kLastRewardKey = "LastReward";
constexpr const char* kDebugTimeKey = "DebugTime";

}  // namespace

int DailyRewards::AddClaimPrizeListener(ClaimPrizeListener listener) {
  onClaimPrize_.emplace(nextListenerId_, std::move(listener));
  // Both kinds of listener draw from one counter, so an id is found in one map at most and
  // RemoveListener can try both.
  return nextListenerId_++;
}

int DailyRewards::AddInitializeListener(InitializeListener listener) {
  onInitialize_.emplace(nextListenerId_, std::move(listener));
  return nextListenerId_++;
}

void DailyRewards::RemoveListener(int id) {
  onClaimPrize_.erase(id);
  onInitialize_.erase(id);
}

engine::Prefs* DailyRewards::Store() const {
  engine::Prefs* prefs = GetRuntime().Services().TryGet<engine::Prefs>();
  // Callers come here often, so the missing store is logged once per timer; they go on with
  // defaults or skip the writing.
  if (prefs == nullptr && !reportedNoStore_) {
    engine::Log::Error("No preference store: the daily rewards keep no claim");
    reportedNoStore_ = true;
  }
  return prefs;
}

void DailyRewards::ReadClock() {
  clockReading_ = RewardTime{engine::CurrentClock().Now()};
  // The frames counted so far belong to the previous reading; keeping them would add that time
  // twice.
  tickedSeconds_ = 0;
  now = clockReading_;
}

void DailyRewards::InitializeTimer() {
  ReadClock();
  const engine::Prefs* prefs = Store();
  const int debugHours = prefs != nullptr ? prefs->GetInt(kDebugTimeKey, 0) : 0;
  if (std::abs(debugHours) > kMaxDebugHours) {
    engine::Log::Warning("The stored \"DebugTime\" of " + std::to_string(debugHours) +
                         " hours is none the calendar set; it counts as 0");
    debugTime = Ticks::zero();
  } else {
    debugTime = hours{debugHours};
  }
  CheckRewards();
  // Copied: a listener may remove itself.
  const auto listeners = onInitialize_;
  for (const auto& [id, listener] : listeners) {
    listener(false, "");
  }
}

void DailyRewards::CheckRewards() {
  const engine::Prefs* prefs = Store();
  const daily_reward_rules::StoredClaim stored{
      prefs != nullptr ? prefs->GetString(kLastRewardTimeKey, "") : "",
      prefs != nullptr ? prefs->GetInt(kLastRewardKey, 0) : 0};
  // The cap keeps the count within an int before the cast.
  const daily_reward_rules::ClaimCheck check = daily_reward_rules::CheckRewards(
      stored, ShiftedNow(), static_cast<int>(std::min<std::size_t>(rewards.size(), 1'000'000)));
  lastReward = check.lastReward;
  availableReward = check.availableReward;
  // Without a readable claim the field keeps the value it had.
  if (check.lastRewardTime) {
    lastRewardTime = *check.lastRewardTime;
    engine::Log::Plain(" Last claim was " + std::to_string(check.hoursAgo) + " hours ago.");
  }
  switch (check.verdict) {
    case daily_reward_rules::Verdict::kNextDay:
      engine::Log::Plain(" Player can claim prize " + std::to_string(availableReward));
      break;
    case daily_reward_rules::Verdict::kCycleReset:
      engine::Log::Plain(" Prize reset ");
      break;
    case daily_reward_rules::Verdict::kDamaged:
      engine::Log::Warning("The stored daily reward claim (\"" + stored.lastRewardTime +
                           "\", day " + std::to_string(stored.lastReward) +
                           ") cannot be read; the cycle starts again at day 1");
      break;
    default:
      break;
  }
}

void DailyRewards::ClaimPrize() {
  if (availableReward >= 1) {
    // Kept in a local because a listener may run CheckRewards, which rewrites `availableReward`.
    const int day = availableReward;
    // Copied so that a listener can add or remove listeners without upsetting this loop.
    const auto listeners = onClaimPrize_;
    for (const auto& [id, listener] : listeners) {
      listener(day);
    }
    engine::Log::Plain(" Reward [" + std::to_string(day) + "] Claimed!");
    if (engine::Prefs* prefs = Store()) {
      const RewardTime claimed = ShiftedNow();
      // The offset is asked for at the claim's own moment, debug shift included, since it can
      // differ between dates.
      const seconds offset = engine::CurrentClock().UtcOffset(floor<seconds>(claimed));
      prefs->SetInt(kLastRewardKey, day);
      prefs->SetString(kLastRewardTimeKey, FormatRoundTripTime(claimed, offset));
      // The stored claim time includes the shift, so the shift is stored with it. Otherwise a
      // claim made at +24 h would lie a day ahead of the clock at the next start.
      prefs->SetInt(kDebugTimeKey, static_cast<int>(duration_cast<hours>(debugTime).count()));
    }
  } else {
    engine::Log::Error("Error! The player is trying to claim the same reward twice.");
  }
  CheckRewards();
}

Ticks DailyRewards::GetTimeDifference() const {
  // With a claim at 10:00 and the time now 15:30, 18 hours 30 minutes are left. Before a first
  // claim the start date is used, so the result is far below 0.
  return daily_reward_rules::GetTimeDifference(lastRewardTime, ShiftedNow());
}

const Reward& DailyRewards::GetReward(int day) const {
  // A day outside the cycle throws std::out_of_range; day 0 wraps round to a huge index and throws
  // as well.
  return rewards.at(static_cast<std::size_t>(day - 1));
}

void DailyRewards::Reset() {
  if (engine::Prefs* prefs = Store()) {
    prefs->DeleteKey(kLastRewardTimeKey);
    prefs->DeleteKey(kLastRewardKey);
    prefs->DeleteKey(kDebugTimeKey);
  }
  debugTime = Ticks::zero();
  lastRewardTime = kEarliestDate;
}

void DailyRewards::TickTime(double seconds) {
  // Also turns away NaN and infinity, which would spoil the running sum for good.
  if (!std::isfinite(seconds) || seconds <= 0) {
    return;
  }
  // Summed as seconds since the clock was read, so rounding each frame to ticks adds no drift.
  tickedSeconds_ += seconds;
  // A second has 10,000,000 ticks. Sixty frames of 1/60 s, each rounded to 166,667, would make
  // 10,000,020.
  now = clockReading_ + Ticks{std::llround(tickedSeconds_ * 1e7)};
}

void DailyRewards::OnApplicationResume() {
  ReadClock();
  CheckRewards();
}

std::string DailyRewards::GetFormattedTime(Ticks span) {
  return daily_reward_rules::GetFormattedTime(span);
}

}  // namespace torchward
