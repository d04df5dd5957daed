/*
 * Fills one calendar card and recolours it as its state changes. Initialize runs once the day and
 * prize are set: it hands the labels functions of the language and takes the resting colour from
 * the picture. Refresh then paints the background and switches the marks from `state` alone, so it
 * can be called again after each change.
 */
#include "screens/calendar/daily_reward_ui.h"

#include "engine/node.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "profile/screen_text.h"
#include "profile/user_settings_repository.h"

namespace torchward {

std::string DailyRewardUI::RewardText() const {
  return RewardText(UserSettingsRepository::Instance().UserData.language);
}

std::string DailyRewardUI::RewardText(int language) const {
  std::string unit = DailyRewardWordsFor(language).Unit(reward.unit);
  // Without an amount the unit stands alone even when `showRewardName` is off, so the label still
  // names the prize.
  if (reward.reward < 1) {
    return unit;
  }
  const std::string amount = std::to_string(reward.reward);
  return showRewardName ? amount + " " + unit : amount;
}

void DailyRewardUI::Initialize() {
  if (engine::Label* label = textDay.Get()) {
    // The day is copied here, unlike the prize, so a later change of `day` does not reach the
    // label.
    ShowWord(*label, ScreenWord([day = day](int language) {
      return FillIn(DailyRewardWordsFor(language).day, {std::to_string(day)});
    }));
  }
  // The card's prize and its wording may change after: the texts read them when written.
  const engine::WeakRef<DailyRewardUI> card = engine::MakeRef(*this);
  if (engine::Label* label = textReward.Get()) {
    ShowWord(*label, ScreenWord([card](int language) {
      const DailyRewardUI* live = card.Get();
      return live != nullptr ? live->RewardText(language) : std::string();
    }));
  }
  if (engine::Label* label = textCaption.Get()) {
    ShowWord(*label, ScreenWord([card](int language) {
      const DailyRewardUI* live = card.Get();
      return live != nullptr ? DailyRewardWordsFor(language).PrizeCaption(live->reward)
                             : std::string();
    }));
  }
  if (engine::Image* picture = imageReward.Get()) {
    picture->SetSprite(reward.sprite);
    colorUnclaimed = picture->GetColor();
  }
}

void DailyRewardUI::Refresh() {
  if (engine::Image* background = imageRewardBackground.Get()) {
    // Claimed and claimable days share `colorClaim`; their marks tell them apart.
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
      // The three states differ, so one mark at most is active.
      node->SetActive(state == each.shownIn);
    }
  }
}

}  // namespace torchward
