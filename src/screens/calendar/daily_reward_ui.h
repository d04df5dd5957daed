#pragma once

#include <string>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/life_token.h"
#include "screens/calendar/daily_reward_words.h"
#include "screens/calendar/reward.h"

namespace torchward {

namespace engine {
class Image;
class Label;
class Node;
}  // namespace engine

// One day's card of the daily reward calendar: the day, the prize's amount, picture and what it
// gives, and a background that lights up for the day that can be claimed and the days already
// claimed. Each state looks its own: a day claimed is dimmed under a tick, the day to claim has
// a bright frame, a later day a lock. The window sets `state` and refreshes the card whenever
// the calendar changes.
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
  // What the prize gives, under the amount.
  engine::WeakRef<engine::Label> textCaption;
  // Shown only in their state: the claimed day's dimming and tick, the day to claim's frame,
  // a later day's lock.
  engine::WeakRef<engine::Node> markClaimed;
  engine::WeakRef<engine::Node> frameToday;
  engine::WeakRef<engine::Node> markLocked;
  engine::Color colorClaim = engine::Color::White();
  engine::Color colorUnclaimed = engine::Color::White();
  State state = UNCLAIMED_UNAVAILABLE;

  // Writes the day and the prize into the labels, in the profile's language from then on, and
  // the prize into the picture, whose colour becomes `colorUnclaimed`.
  void Initialize();
  // Colours the background for `state` and shows that state's marks.
  void Refresh();

  // What the amount label shows: "100 Coins", "100", or the unit alone for no amount; in the
  // profile's language unless one is given.
  std::string RewardText() const;
  std::string RewardText(int language) const;
};

}  // namespace torchward
