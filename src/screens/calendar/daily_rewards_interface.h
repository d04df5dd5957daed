#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/life_token.h"
#include "engine/node_template.h"
#include "screens/widgets/screen_state_source.h"

namespace torchward {

namespace engine {
class Button;
class Image;
class Label;
class Node;
class ScrollView;
}  // namespace engine

class DailyRewardUI;
class DailyRewards;
struct DailyRewardWords;

// The daily reward calendar's window: a card per day of the cycle in a scrolling grid, the
// claim button, the countdown to the next claim, and the prize panel that shows what a claim
// won and pays it (coins and gems into the wallet and, for gems, the backend; enemies and
// weapons unlocked). It starts its DailyRewards timer each time it is shown and moves the
// timer's clock on every frame. `canvas` is the window's own node: closing hides it.
class DailyRewardsInterface : public engine::Component, public ScreenStateSource {
 public:
  engine::WeakRef<DailyRewards> dailyRewards;
  engine::WeakRef<engine::Node> canvas;
  // Makes one day's node with a DailyRewardUI on it, its labels and pictures wired.
  engine::NodeTemplate dayRewardTemplate;
  engine::WeakRef<engine::Node> dailyRewardsGroup;
  engine::WeakRef<engine::ScrollView> scrollRect;
  engine::WeakRef<engine::Node> panelReward;
  engine::WeakRef<engine::Label> textReward;
  // Under the prize line: what the prize did (our own words).
  engine::WeakRef<engine::Label> textRewardCaption;
  engine::WeakRef<engine::Image> imageReward;
  engine::WeakRef<engine::Button> buttonClaim;
  engine::WeakRef<engine::Button> buttonCloseReward;
  engine::WeakRef<engine::Button> buttonClose;
  engine::WeakRef<engine::Button> buttonCloseWindow;
  engine::WeakRef<engine::Label> textTimeDue;
  bool readyToClaim = false;
  std::vector<engine::WeakRef<DailyRewardUI>> dailyRewardsUI;

  // The debug panel, shown only when `isDebug`, moves the calendar's clock and forgets claims.
  bool isDebug = false;
  engine::WeakRef<engine::Node> panelDebug;
  engine::WeakRef<engine::Button> buttonAdvanceDay;
  engine::WeakRef<engine::Button> buttonAdvanceHour;
  engine::WeakRef<engine::Button> buttonReset;
  engine::WeakRef<engine::Button> buttonReloadScene;

  // The window's coming to life: a card per day of the cycle from the template, into the
  // grid, and the buttons bound. Requires the fields above to be set.
  void Build();

  void UpdateUI();
  void SnapToReward();
  void CheckTimeDifference();
  void OnClaimPrize(int day);
  void OnInitialize(bool error, const std::string& errorMessage);

  // {"calendar": {"days": [{"day", "prize", "state"}...], "claimable", "timeLeft"}}.
  std::string ScreenStateJson() const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void BindButtons();
  void ShowCanvas(bool shown);
  const DailyRewardWords& Words() const;

  int claimListener_ = 0;
  int initializeListener_ = 0;
};

}  // namespace torchward
