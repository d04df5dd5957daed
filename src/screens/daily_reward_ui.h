#pragma once

#include <string>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/life_token.h"
#include "screens/daily_reward_words.h"
#include "screens/reward.h"

namespace torchward {

namespace engine {
class Image;
class Label;
}  // namespace engine

// One day's card of the daily reward calendar: the day, the prize's amount and picture, and a
// background that lights up for the day that can be claimed and the days already claimed.
// The window sets `state` and refreshes the card whenever the calendar changes.
class DailyRewardUI : public engine::Component {
 public:
  enum State { UNCLAIMED_AVAILABLE = 0, UNCLAIMED_UNAVAILABLE = 1, CLAIMED = 2 };

  int day = 0;
  Reward reward;
  // The amount label shows the unit after the amount.
  bool showRewardName = true;
  engine::WeakRef<engine::Label> textDay;
  engine::WeakRef<engine::Label> textReward;
  engine::WeakRef<engine::Image> imageRewardBackground;
  engine::WeakRef<engine::Image> imageReward;
  engine::Color colorClaim = engine::Color::White();
  engine::Color colorUnclaimed = engine::Color::White();
  State state = UNCLAIMED_UNAVAILABLE;

  // Writes the day and the prize into the labels, in those words, and the prize into the
  // picture, whose colour becomes `colorUnclaimed`.
  void Initialize(const DailyRewardWords& words = DailyRewardWordsFor(0));
  // Colours the background for `state`.
  void Refresh();

  // What the amount label shows: "100 Coins", "100", or the unit alone for no amount.
  std::string RewardText() const;

 private:
  const DailyRewardWords* words_ = &DailyRewardWordsFor(0);
};

}  // namespace torchward
