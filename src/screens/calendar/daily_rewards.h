#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/component.h"
#include "screens/calendar/reward.h"
#include "screens/calendar/round_trip_time.h"

namespace torchward {

namespace engine {
class Prefs;
}

// The daily reward calendar's timer and claim record: the cycle of prizes, the time now (the
// device clock when the timer starts, moved on by the window every frame), and the last claim,
// kept in the preference store under "LastRewardTime", "LastReward" and "DebugTime" so that it
// lasts across app starts. The window (DailyRewardsInterface) starts the timer each time it is
// shown, listens to its two events and presses its claim.
class DailyRewards : public engine::Component {
 public:
  using ClaimPrizeListener = std::function<void(int day)>;
  using InitializeListener = std::function<void(bool error, const std::string& errorMessage)>;

  // 0001-01-01T00:00:00Z, the last claim's time until one is read.
  static constexpr RewardTime kEarliestDate{
      std::chrono::sys_days{std::chrono::year{1} / std::chrono::January / 1}};
  // A stored debug shift beyond this many hours either way is not one the debug buttons made.
  static constexpr int kMaxDebugHours = 24 * 366 * 100;

  std::vector<Reward> rewards;
  RewardTime now{};
  RewardTime lastRewardTime = kEarliestDate;
  int lastReward = 0;
  int availableReward = 0;
  bool keepOpen = true;
  Ticks debugTime{0};

  // Each returns an id for the matching Remove.
  int AddClaimPrizeListener(ClaimPrizeListener listener);
  int AddInitializeListener(InitializeListener listener);
  void RemoveListener(int id);

  // The timer's start: the device clock, the stored debug shift, the claim check; then
  // onInitialize with no error.
  void InitializeTimer();
  // Reads the stored claim and works out `availableReward` (see daily_reward_rules.h).
  void CheckRewards();
  // Claims `availableReward`: onClaimPrize, then the claim is stored and checked again.
  void ClaimPrize();
  // The time left until the next claim; 0 or less once it is open.
  Ticks GetTimeDifference() const;
  // The prize of day 1 … rewards.size(). Requires such a day.
  const Reward& GetReward(int day) const;
  // Forgets every claim and the debug shift.
  void Reset();
  // Moves `now` on by a frame's unscaled duration.
  void TickTime(double seconds);
  // After the app was paused: the clock may have moved a long way, so it is read again.
  void OnApplicationResume();

  static std::string GetFormattedTime(Ticks span);

 private:
  RewardTime ShiftedNow() const { return now + debugTime; }
  // Sets `now` from the device clock and starts counting frames from it.
  void ReadClock();
  engine::Prefs* Store() const;

  mutable bool reportedNoStore_ = false;
  RewardTime clockReading_{};
  double tickedSeconds_ = 0;
  int nextListenerId_ = 1;
  std::map<int, ClaimPrizeListener> onClaimPrize_;
  std::map<int, InitializeListener> onInitialize_;
};

}  // namespace torchward
