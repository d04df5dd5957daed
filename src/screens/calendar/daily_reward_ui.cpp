#include "screens/calendar/daily_reward_ui.h"

#include "engine/node.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace torchward {

std::string DailyRewardUI::RewardText() const {
  std::string unit = words_->Unit(reward.unit);
  if (reward.reward < 1) {
    return unit;
  }
  const std::string amount = std::to_string(reward.reward);
  return showRewardName ? amount + " " + unit : amount;
}

void DailyRewardUI::Initialize(const DailyRewardWords& words) {
  words_ = &words;
  if (engine::Label* label = textDay.Get()) {
    label->SetText(FillIn(words.day, {std::to_string(day)}));
  }
  if (engine::Label* label = textReward.Get()) {
    label->SetText(RewardText());
  }
  if (engine::Label* label = textCaption.Get()) {
    label->SetText(words.PrizeCaption(reward));
  }
  if (engine::Image* picture = imageReward.Get()) {
    picture->SetSprite(reward.sprite);
    colorUnclaimed = picture->GetColor();
  }
}

void DailyRewardUI::Refresh() {
  if (engine::Image* background = imageRewardBackground.Get()) {
    background->SetColor(state == UNCLAIMED_UNAVAILABLE ? colorUnclaimed : colorClaim);
  }
  const struct {
    const engine::WeakRef<engine::Node>& mark;
    State shownIn;
  } marks[] = {{markClaimed, CLAIMED},
               {frameToday, UNCLAIMED_AVAILABLE},
               {markLocked, UNCLAIMED_UNAVAILABLE}};
  for (const auto& each : marks) {
    if (engine::Node* node = each.mark.Get()) {
      node->SetActive(state == each.shownIn);
    }
  }
}

}  // namespace torchward
