/*
 * Runs the calendar window on top of the DailyRewards timer. Build makes the cards and binds the
 * buttons once; each showing then registers two listeners and starts the timer, whose answer comes
 * back through OnInitialize. UpdateUI is the one place that turns the timer's check into card
 * states, buttons and `readyToClaim`. While that flag is false, Update keeps the countdown going
 * and calls UpdateUI when it runs out. A press on the claim button goes through the timer back to
 * OnClaimPrize, which shows and pays the prize.
 */
#include "screens/calendar/daily_rewards_interface.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "online/playfab_login.h"
#include "profile/coin_manager.h"
#include "profile/screen_text.h"
#include "profile/user_settings_repository.h"
#include "screens/calendar/daily_reward_ui.h"
#include "screens/calendar/daily_reward_words.h"
#include "screens/calendar/daily_rewards.h"

namespace torchward {
namespace {

using std::chrono::hours;

void SetShown(const engine::WeakRef<engine::Button>& button, bool shown) {
  if (engine::Button* control = button.Get()) {
    control->GetNode().SetActive(shown);
  }
}

// Runs `action` on the component's press while the component lives.
template <class Action>
void Bind(const engine::WeakRef<engine::Button>& button, DailyRewardsInterface& window,
          Action action) {
  if (engine::Button* control = button.Get()) {
    control->AddListener([self = engine::MakeRef(window), action] {
      if (DailyRewardsInterface* live = self.Get()) {
        action(*live);
      }
    });
  }
}

// The numbers are those of DailyRewardUI::State, so a change to that enum has to be repeated here.
const char* StateName(int state) {
  switch (state) {
    case 0:
      return "today";
    case 2:
      return "claimed";
    default:
      return "locked";
  }
}

}  // namespace

const DailyRewardWords& DailyRewardsInterface::Words() const {
  return DailyRewardWordsFor(UserSettingsRepository::Instance().UserData.language);
}

void DailyRewardsInterface::ShowCanvas(bool shown) {
  if (engine::Node* window = canvas.Get()) {
    window->SetActive(shown);
  }
}

// Meant to run once per window: a second call would append another set of cards and bind each
// button twice, so one press would act twice.
void DailyRewardsInterface::Build() {
  DailyRewards* timer = dailyRewards.Get();
  engine::Node* group = dailyRewardsGroup.Get();
  if (timer != nullptr && group != nullptr && dayRewardTemplate.build) {
    for (int day = 1; day <= static_cast<int>(timer->rewards.size()); ++day) {
      engine::Node& node = GetScene().Instantiate(dayRewardTemplate, *group);
      DailyRewardUI* card = node.GetComponent<DailyRewardUI>();
      if (card == nullptr) {
        engine::Log::Error("The day card template makes no DailyRewardUI");
        GetScene().Destroy(node);
        // The same template would fail for the remaining days too. The buttons are still bound, so
        // the window can be closed.
        break;
      }
      node.SetLocalScale({1, 1, 1});
      card->day = day;
      card->reward = timer->GetReward(day);
      // Has to follow the two assignments, because Initialize copies the day and sets the prize's
      // picture.
      card->Initialize();
      dailyRewardsUI.push_back(engine::MakeRef(*card));
    }
  }
  BindButtons();
}

void DailyRewardsInterface::BindButtons() {
  Bind(buttonClaim, *this, [](DailyRewardsInterface& window) {
    if (DailyRewards* timer = window.dailyRewards.Get()) {
      timer->ClaimPrize();
    }
    window.readyToClaim = false;
    // By now ClaimPrize has already run OnClaimPrize and stored the claim, so this shows the day
    // as claimed and swaps the claim button for the close button.
    window.UpdateUI();
  });
  Bind(buttonCloseReward, *this, [](DailyRewardsInterface& window) {
    if (engine::Node* panel = window.panelReward.Get()) {
      panel->SetActive(false);
    }
    const DailyRewards* timer = window.dailyRewards.Get();
    // Closing the prize returns to the calendar, or closes that too when the timer is not to be
    // kept open.
    window.ShowCanvas(timer != nullptr && timer->keepOpen);
  });
  const auto hide = [](DailyRewardsInterface& window) { window.ShowCanvas(false); };
  Bind(buttonClose, *this, hide);
  Bind(buttonCloseWindow, *this, hide);

  const auto shift = [](Ticks by) {
    return [by](DailyRewardsInterface& window) {
      if (DailyRewards* timer = window.dailyRewards.Get()) {
        // Changed in memory only. ClaimPrize stores the shift; without a claim, the next
        // InitializeTimer goes back to the stored one.
        timer->debugTime += by;
      }
      window.UpdateUI();
    };
  };
  Bind(buttonAdvanceDay, *this, shift(hours{24}));
  Bind(buttonAdvanceHour, *this, shift(hours{1}));
  Bind(buttonReset, *this, [](DailyRewardsInterface& window) {
    if (DailyRewards* timer = window.dailyRewards.Get()) {
      timer->Reset();
    }
    // The cards are not redrawn here. Reset puts the last claim at the earliest date, so the next
    // Update finds no time left and calls UpdateUI, which opens day 1.
    window.readyToClaim = false;
  });
  Bind(buttonReloadScene, *this, [](DailyRewardsInterface& window) {
    window.GetRuntime().Scenes().LoadScene(window.GetScene().Name());
  });
}

void DailyRewardsInterface::OnEnable() {
  DailyRewards* timer = dailyRewards.Get();
  if (timer == nullptr) {
    return;
  }
  const engine::WeakRef<DailyRewardsInterface> self = engine::MakeRef(*this);
  // Both listeners have to be in place before InitializeTimer below, which calls the second one
  // before it returns.
  claimListener_ = timer->AddClaimPrizeListener([self](int day) {
    if (DailyRewardsInterface* window = self.Get()) {
      window->OnClaimPrize(day);
    }
  });
  initializeListener_ =
      timer->AddInitializeListener([self](bool error, const std::string& errorMessage) {
        if (DailyRewardsInterface* window = self.Get()) {
          window->OnInitialize(error, errorMessage);
        }
      });
  if (engine::Node* debug = panelDebug.Get()) {
    debug->SetActive(isDebug);
  }
  // Hidden until UpdateUI knows whether a day is open, since it shares its place with the claim
  // button.
  SetShown(buttonClose, false);
  timer->InitializeTimer();
}

void DailyRewardsInterface::OnDisable() {
  // Undoes OnEnable. Without it each showing would leave one more listener behind, and a single
  // claim would pay its prize several times.
  if (DailyRewards* timer = dailyRewards.Get()) {
    timer->RemoveListener(claimListener_);
    timer->RemoveListener(initializeListener_);
  }
}

void DailyRewardsInterface::Update() {
  if (DailyRewards* timer = dailyRewards.Get()) {
    // Unscaled time keeps the countdown at real speed when the game's time is slowed or stopped.
    timer->TickTime(GetRuntime().GetTime().UnscaledDeltaTime());
  }
  // Once a day is open the label says so, and there is no countdown left to write.
  if (!readyToClaim) {
    CheckTimeDifference();
  }
}

void DailyRewardsInterface::OnInitialize(bool error, const std::string& /*errorMessage*/) {
  const DailyRewards* timer = dailyRewards.Get();
  if (error || timer == nullptr) {
    return;
  }
  UpdateUI();
  // With `keepOpen` off the window stays up only if there is something to claim.
  ShowCanvas(timer->keepOpen || timer->availableReward >= 1);
  SnapToReward();
  // Writes the countdown now rather than a frame later; it returns at once when a day is open.
  CheckTimeDifference();
}

void DailyRewardsInterface::UpdateUI() {
  DailyRewards* timer = dailyRewards.Get();
  if (timer == nullptr) {
    return;
  }
  timer->CheckRewards();
  bool available = false;
  for (const engine::WeakRef<DailyRewardUI>& ref : dailyRewardsUI) {
    DailyRewardUI* card = ref.Get();
    if (card == nullptr) {
      continue;
    }
    // Days start at 1, so an `availableReward` of 0 matches no card. With the last claim at day 3
    // and day 4 open, cards 1 to 3 become claimed, 4 available and 5 to 7 locked.
    if (card->day == timer->availableReward) {
      card->state = DailyRewardUI::UNCLAIMED_AVAILABLE;
      available = true;
    } else if (card->day <= timer->lastReward) {
      card->state = DailyRewardUI::CLAIMED;
    } else {
      card->state = DailyRewardUI::UNCLAIMED_UNAVAILABLE;
    }
    card->Refresh();
  }
  SetShown(buttonClaim, available);
  SetShown(buttonClose, !available);
  if (available) {
    SnapToReward();
    ShowWord(textTimeDue, DailyRewardWord(&DailyRewardWords::canClaim));
  }
  // Follows the cards, not the countdown: with no card for the open day it stays false and Update
  // goes on checking.
  readyToClaim = available;
}

void DailyRewardsInterface::CheckTimeDifference() {
  const DailyRewards* timer = dailyRewards.Get();
  if (readyToClaim || timer == nullptr) {
    return;
  }
  const Ticks left = timer->GetTimeDifference();
  if (left <= Ticks::zero()) {
    // UpdateUI replaces this with what its check finds, so the flag lasts only if a card did open.
    readyToClaim = true;
    UpdateUI();
    SnapToReward();
    return;
  }
  // The time is fixed as text here, while the sentence around it is chosen by the language the
  // label asks for.
  ShowWord(textTimeDue, ScreenWord([time = DailyRewards::GetFormattedTime(left)](int language) {
             return FillIn(DailyRewardWordsFor(language).comeBack, {time});
           }));
}

void DailyRewardsInterface::SnapToReward() {
  engine::ScrollView* view = scrollRect.Get();
  const engine::Node* group = dailyRewardsGroup.Get();
  const DailyRewards* timer = dailyRewards.Get();
  if (view == nullptr || group == nullptr || timer == nullptr || dailyRewardsUI.empty()) {
    return;
  }
  // The number of the last claimed day is also the index of the card after it: 3 leads to day 4.
  // After day 7 the clamp holds it at index 6.
  const auto target = static_cast<std::size_t>(
      std::clamp<int>(timer->lastReward, 0, static_cast<int>(dailyRewardsUI.size()) - 1));
  const DailyRewardUI* card = dailyRewardsUI[target].Get();
  std::size_t index = 0;
  std::size_t children = 0;
  for (const auto& child : group->Children()) {
    // A destroyed child can still be listed; counting it would shift the position.
    if (child->IsDestroyed()) {
      continue;
    }
    // The place is counted among the living children, and stays 0, the top, if the card is gone.
    // Index 3 of 7 gives a position of 1 - 3/7, about 0.57.
    if (card != nullptr && child.get() == &card->GetNode()) {
      index = children;
    }
    ++children;
  }
  if (children == 0) {
    return;
  }
  // The view's 1 is its top: the first card shows at the top, the last near the bottom.
  view->SetVerticalNormalizedPosition(1.0f -
                                      static_cast<float>(index) / static_cast<float>(children));
}

void DailyRewardsInterface::OnClaimPrize(int day) {
  const DailyRewards* timer = dailyRewards.Get();
  if (timer == nullptr || day < 1 || day > static_cast<int>(timer->rewards.size())) {
    return;
  }
  // A copy, because the two label functions below keep the prize and may run again long after this
  // call.
  const Reward prize = timer->GetReward(day);
  if (engine::Node* panel = panelReward.Get()) {
    panel->SetActive(true);
  }
  if (engine::Image* picture = imageReward.Get()) {
    picture->SetSprite(prize.sprite);
  }
  ShowWord(textRewardCaption, ScreenWord([prize](int language) {
             return DailyRewardWordsFor(language).WonCaption(prize);
           }));
  ShowWord(textReward, ScreenWord([prize](int language) {
             const DailyRewardWords& words = DailyRewardWordsFor(language);
             return prize.reward < 1 ? FillIn(words.gotUnit, {words.Unit(prize.unit)})
                                     : FillIn(words.gotAmount, {std::to_string(prize.reward),
                                                                words.Unit(prize.unit)});
           }));
  // A prize without an amount has its text shown but pays and unlocks nothing.
  if (prize.reward < 1) {
    return;
  }
  // The unit decides the currency and the type decides the unlocking, in separate tests. A weapon
  // or monster therefore passes this one by, as its unit is a name.
  if (prize.unit == "Coins") {
    engine::Log::Plain("He ganado monedas");
    CoinManager::Instance().AddCoins(prize.reward);
    CoinManager::Instance().ModifyUserCoins(prize.reward);
  } else if (prize.unit == "Gems") {
    engine::Log::Plain("He ganado gemas");
    CoinManager::Instance().AddGems(prize.reward);
    CoinManager::Instance().ModifyUserGems(prize.reward);
    // Gems are reported to PlayFab as well as to the local managers.
    PlayFabLogin::Instance().AddGems(prize.reward);
  }
  if (prize.type == "monster") {
    UserSettingsRepository::Instance().BuyEnemy(prize.unit);
  } else if (prize.type == "weapon") {
    UserSettingsRepository::Instance().BuyWeapon(prize.unit);
  }
}

std::string DailyRewardsInterface::ScreenStateJson() const {
  using Json = nlohmann::json;
  const DailyRewards* timer = dailyRewards.Get();
  Json days = Json::array();
  for (const engine::WeakRef<DailyRewardUI>& ref : dailyRewardsUI) {
    if (const DailyRewardUI* card = ref.Get()) {
      days.push_back({{"day", card->day},
                      {"prize", card->RewardText()},
                      {"state", StateName(card->state)},
                      {"caption", Words().PrizeCaption(card->reward)}});
    }
  }
  // `claimable` stays null unless a day is open, and `timeLeft` stays 0 when one is, so a reader
  // can tell the two cases apart.
  Json calendar = {{"days", days}, {"claimable", nullptr}, {"timeLeft", 0}};
  if (timer != nullptr && timer->availableReward >= 1) {
    calendar["claimable"] = timer->availableReward;
  } else if (timer != nullptr) {
    // Rounded up, so 0.2 seconds left still reads as 1 and 0 means that no time remains.
    const auto left = std::chrono::ceil<std::chrono::seconds>(timer->GetTimeDifference());
    calendar["timeLeft"] = std::max<std::int64_t>(0, left.count());
  }
  // One compact line with accents kept as UTF-8. Bytes that are not valid UTF-8 are replaced,
  // where the default handler would throw.
  return Json{{"calendar", calendar}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace torchward
