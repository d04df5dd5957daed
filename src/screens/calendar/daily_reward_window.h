#pragma once

#include <vector>

#include "screens/calendar/reward.h"

namespace torchward::engine {
class Node;
class Scene;
}  // namespace torchward::engine

namespace torchward {

// The seven days of the daily reward cycle: coins, gems, a weapon and an enemy to unlock, and
// the week's largest gem prize on its last day.
std::vector<Reward> DailyRewardCycle();

// Builds the daily reward calendar's window on the screen, hidden: a modal node named
// "DailyRewards" tagged "Panel", with a DailyRewards timer and its DailyRewardsInterface. Showing
// the node starts the timer; its buttons are "ClaimPrize" (while a day can be claimed),
// "DailyRewardsOk" (while none can), "CloseDailyRewards" (always), and "CloseReward" on the
// prize panel "panelReward".
engine::Node& BuildDailyRewardWindow(engine::Scene& scene);

}  // namespace torchward
