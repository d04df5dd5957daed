// The calendar window's parts around the claim: the debug panel's clock shifts and reset, a
// window that closes itself when nothing can be claimed, the clock read again after a pause,
// the prize panel's texts and what each kind of prize pays, the day cards' texts and colours,
// and a game with no preference store.
#include "screens/calendar/daily_rewards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/settable_clock.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "profile/user_settings_repository.h"
#include "screens/calendar/daily_reward_ui.h"
#include "screens/calendar/daily_reward_window.h"
#include "screens/calendar/daily_rewards_interface.h"
#include "screens/widgets/screen_nodes.h"
#include "support/game_fixture.h"

namespace torchward {
namespace {

using namespace std::chrono;

// Each test takes a daily reward calendar from a fixed morning through claims, clock shifts and
// repeated showings. The window gives two parts: the timer works out which day can be claimed, and
// the interface shows the prize and pays it into the profile. Both depend on the preference store
// and the settable clock, which the fixture provides before the window is built. Build must run
// before the other helpers, since they search the window it returns. Claims, the last claim's time
// and the debug shift go through the store, so hiding and showing the window can restore them.
constexpr sys_seconds kMorning = sys_days{2025y / March / 14} + 10h;

class DailyRewardsTest : public ::testing::Test {
 protected:
  // Runs after the members below are set up, so both services are in place before a test calls
  // Build.
  DailyRewardsTest() {
    game.runtime.Services().Provide<engine::Prefs>(prefs);
    game.runtime.Services().Provide<engine::Clock>(clock);
  }

  engine::Scene& Screen() { return game.runtime.ActiveScene(); }
  // Builds the window (hidden) and returns its parts.
  void Build() {
    window = &BuildDailyRewardWindow(Screen());
    timer = window->GetComponent<DailyRewards>();
    ui = window->GetComponent<DailyRewardsInterface>();
  }
  // A missing button fails the test but ends only this helper, because ASSERT returns from the
  // function it stands in. The test then goes on to its next line.
  void Press(const char* name) {
    engine::Node* node = window->FindChild(name);
    ASSERT_NE(node, nullptr) << name;
    node->GetComponent<engine::Button>()->Click();
  }
  // A name that isn't found and a node under a hidden parent both count as not shown.
  bool Shown(const char* name) {
    const engine::Node* node = window->FindChild(name);
    return node != nullptr && node->ActiveInHierarchy();
  }
  std::string Text(const char* name) {
    return screen_nodes::LabelOf(*window->FindChild(name))->Text();
  }

  // Declared first because the store's path and the clock's time source are both taken from it.
  testing::GameFixture game;
  std::shared_ptr<engine::Prefs> prefs =
      std::make_shared<engine::Prefs>(game.DataFile("prefs.json"));
  std::shared_ptr<engine::SettableClock> clock =
      std::make_shared<engine::SettableClock>(game.runtime.GetTime(), kMorning);
  engine::Node* window = nullptr;
  DailyRewards* timer = nullptr;
  DailyRewardsInterface* ui = nullptr;
};

TEST_F(DailyRewardsTest, TheDebugPanelShiftsTheClockAndForgetsTheClaims) {
  Build();
  window->SetActive(true);
  EXPECT_FALSE(Shown("panelDebug")) << "only in a debug build of the screen";
  window->SetActive(false);
  // The flag is switched while the window is hidden, and the panel is expected at the next
  // showing.
  ui->isDebug = true;
  window->SetActive(true);
  ASSERT_TRUE(Shown("panelDebug"));

  Press("ClaimPrize");
  Press("CloseReward");
  EXPECT_EQ(timer->availableReward, 0);
  // One hour after the claim of day 1 nothing is due yet. The day added next makes 25 hours, which
  // is past the 24-hour wait, so day 2 opens.
  Press("AdvanceHour");
  EXPECT_EQ(timer->availableReward, 0);
  EXPECT_EQ(timer->debugTime, 1h);
  Press("AdvanceDay");
  EXPECT_EQ(timer->availableReward, 2) << "25 hours on";
  Press("ClaimPrize");
  Press("CloseReward");
  // The shift is stored as whole hours. The claim's time includes it: 14 March 10:00 plus 25 hours
  // is 15 March 11:00.
  EXPECT_EQ(prefs->GetInt("DebugTime"), 25);
  EXPECT_EQ(prefs->GetString("LastRewardTime"), "2025-03-15T11:00:00.0000000+00:00");

  // Shown again, the timer takes the stored shift.
  window->SetActive(false);
  // Cleared in memory only, so the 25 hours found after the next showing must have come from the
  // store.
  timer->debugTime = Ticks::zero();
  window->SetActive(true);
  EXPECT_EQ(timer->debugTime, 25h);
  EXPECT_EQ(timer->lastReward, 2);

  Press("ResetRewards");
  EXPECT_FALSE(prefs->HasKey("LastRewardTime"));
  EXPECT_FALSE(prefs->HasKey("LastReward"));
  EXPECT_FALSE(prefs->HasKey("DebugTime"));
  EXPECT_EQ(timer->debugTime, Ticks::zero());
  // The reset empties the store and the shift. The test then lets a frame pass before it expects
  // day 1 to be open again.
  game.Frame();  // the countdown finds the claim open
  EXPECT_EQ(timer->availableReward, 1);
  EXPECT_TRUE(Shown("ClaimPrize"));
  EXPECT_EQ(Text("textTimeDue"), "You can claim your reward!");
}

TEST_F(DailyRewardsTest, TheViewScrollsToTheCardAfterTheLastClaimed) {
  Build();
  // A view shorter than the week, as on a small screen.
  window->FindChild("scrollRect")->SetSize({480, 200});
  auto* view = window->FindChild("scrollRect")->GetComponent<engine::ScrollView>();
  // The debug panel is needed for its day button, which the loops below press.
  ui->isDebug = true;
  window->SetActive(true);
  EXPECT_EQ(view->VerticalNormalizedPosition(), 1.0f) << "day 1 at the top";
  for (int day = 1; day <= 3; ++day) {
    Press("ClaimPrize");
    Press("CloseReward");
    Press("AdvanceDay");
  }
  EXPECT_EQ(timer->availableReward, 4);
  // Position 1 is the top, and each claimed day moves the view down by a seventh. With three days
  // claimed that is 1 - 3/7, about 0.571.
  EXPECT_NEAR(view->VerticalNormalizedPosition(), 1.0f - 3.0f / 7.0f, 1e-6f) << "card 4 of 7";
  for (int day = 4; day <= 7; ++day) {
    Press("ClaimPrize");
    Press("CloseReward");
    Press("AdvanceDay");
  }
  EXPECT_EQ(timer->lastReward, 0) << "the week is over";
  // Set by hand because the finished week has already gone back to 0. Seven claimed days would
  // give 1 - 7/7 = 0, but the offset stops at six sevenths, about 0.143.
  timer->lastReward = 7;
  ui->SnapToReward();
  EXPECT_NEAR(view->VerticalNormalizedPosition(), 1.0f - 6.0f / 7.0f, 1e-6f)
      << "no further than the last card";
}

TEST_F(DailyRewardsTest, AWindowNotKeptOpenHidesItselfWhenNothingCanBeClaimed) {
  Build();
  timer->keepOpen = false;
  window->SetActive(true);
  EXPECT_TRUE(window->ActiveSelf()) << "day 1 can be claimed";
  Press("ClaimPrize");
  Press("CloseReward");
  EXPECT_FALSE(window->ActiveSelf()) << "closing the prize closes the window";
  // The window is already hidden again when this call returns, without waiting for a frame.
  window->SetActive(true);
  EXPECT_FALSE(window->ActiveSelf()) << "nothing to claim";
  game.Frame();
  EXPECT_FALSE(window->ActiveSelf());
}

TEST_F(DailyRewardsTest, AClaimCanBeMadeOnceAndTheClockIsReadAgainAfterAPause) {
  Build();
  window->SetActive(true);
  timer->ClaimPrize();
  // The second claim is refused with a logged error, and the stored day stays 1 instead of moving
  // to 2.
  timer->ClaimPrize();
  EXPECT_TRUE(game.log.Contains("Error! The player is trying to claim the same reward twice."));
  EXPECT_EQ(prefs->GetInt("LastReward"), 1);

  // Moves only the clock. CheckRewards judges by the timer's own time, so day 2 stays closed until
  // the resume reads the clock again.
  clock->Set(kMorning + 25h);
  timer->CheckRewards();
  EXPECT_EQ(timer->availableReward, 0) << "the window's time runs on the frames only";
  timer->OnApplicationResume();
  EXPECT_EQ(timer->now, RewardTime{kMorning + 25h});
  EXPECT_EQ(timer->availableReward, 2);
}

TEST_F(DailyRewardsTest, TheWindowsTimeRunsOnTheFramesUnscaledDuration) {
  Build();
  window->SetActive(true);
  game.runtime.GetTime().SetTimeScale(0);  // a paused game still counts down
  // 120 frames at 60 a second make the two seconds expected below, although the time scale is 0.
  game.runtime.StepFrames(120);
  EXPECT_EQ(timer->now, RewardTime{kMorning + 2s});
  game.runtime.GetTime().SetTimeScale(1);
}

TEST_F(DailyRewardsTest, APrizeWithoutAnAmountIsShownAndGrantsNothing) {
  Build();
  window->SetActive(true);
  UserData& profile = UserSettingsRepository::Instance().UserData;
  // Counts copies instead of looking for one, so a weapon granted twice would show as 2.
  const auto owns = [&profile](const std::string& weapon) {
    return std::count(profile.weaponsBought.begin(), profile.weaponsBought.end(), weapon);
  };
  ASSERT_EQ(owns("Mace"), 0);
  // The entry holds the type, the unit, the amount and the picture. Days count from 1, so entry 0
  // is what OnClaimPrize(1) shows and pays.
  timer->rewards[0] = {"weapon", "Mace", 0, "Sprites/Weapons/mace"};
  // Called on the interface directly, past the timer and its check for a second claim, so the same
  // day can be paid repeatedly in this test.
  ui->OnClaimPrize(1);
  EXPECT_EQ(Text("panelReward"), "You got Mace!");
  EXPECT_EQ(owns("Mace"), 0);
  EXPECT_EQ(window->FindChild("panelReward")
                ->FindChild("imageReward")
                ->GetComponent<engine::Image>()
                ->Sprite(),
            "Sprites/Weapons/mace");

  timer->rewards[0].reward = 1;
  ui->OnClaimPrize(1);
  EXPECT_EQ(Text("panelReward"), "You got 1 Mace!");
  EXPECT_EQ(owns("Mace"), 1);

  // A type that is neither pays only what its unit says.
  const int coins = profile.coins;
  timer->rewards[0] = {"chest", "Coins", 40, "Sprites/UI/coin"};
  ui->OnClaimPrize(1);
  EXPECT_EQ(profile.coins, coins + 40);
  // A negative amount is treated like zero: the text leaves the number out and no coins are taken
  // away.
  timer->rewards[0] = {"chest", "Coins", -5, "Sprites/UI/coin"};
  ui->OnClaimPrize(1);
  EXPECT_EQ(Text("panelReward"), "You got Coins!");
  EXPECT_EQ(profile.coins, coins + 40);
}

TEST_F(DailyRewardsTest, TheDayCardsReadTheirPrizeAndLightTheClaimableAndClaimedDays) {
  Build();
  window->SetActive(true);
  const auto card = [this](int day) {
    return window->FindChild("Day" + std::to_string(day))->GetComponent<DailyRewardUI>();
  };
  EXPECT_EQ(screen_nodes::LabelOf(*card(1)->GetNode().FindChild("textDay"))->Text(), "Day 1");
  EXPECT_EQ(card(2)->RewardText(), "3 Gems");
  // Without the name only the amount is left, so "3 Gems" becomes "3".
  card(2)->showRewardName = false;
  EXPECT_EQ(card(2)->RewardText(), "3");
  const engine::Image* background = card(1)->GetNode().GetComponent<engine::Image>();
  EXPECT_EQ(background->GetColor(), card(1)->colorClaim);
  EXPECT_EQ(card(2)->GetNode().GetComponent<engine::Image>()->GetColor(), card(2)->colorUnclaimed);
  Press("ClaimPrize");
  EXPECT_EQ(card(1)->state, DailyRewardUI::CLAIMED);
  // The claimed card keeps the colour it had while claimable; only its state tells the two apart.
  EXPECT_EQ(background->GetColor(), card(1)->colorClaim);
  EXPECT_EQ(card(2)->state, DailyRewardUI::UNCLAIMED_UNAVAILABLE);
}

TEST_F(DailyRewardsTest, ASpanishProfileReadsTheCalendarInSpanish) {
  // Set before the window is built, so texts written during building and texts written later both
  // find Spanish.
  UserSettingsRepository::Instance().UserData.language = 2;
  Build();
  window->SetActive(true);
  EXPECT_EQ(screen_nodes::LabelOf(*window->FindChild("Day1")->FindChild("textDay"))->Text(),
            "Día 1");
  EXPECT_EQ(Text("textTimeDue"), "¡Ya puedes reclamar tu premio!");
  Press("ClaimPrize");
  EXPECT_EQ(Text("panelReward"), "¡Has ganado 100 Monedas!");
  // One frame takes a fraction of a second off the 24 hours, and the countdown drops the fraction:
  // 23:59:59.
  game.Frame();
  EXPECT_EQ(Text("textTimeDue"), "Vuelve en 23:59:59 a por tu próximo premio");
}

TEST_F(DailyRewardsTest, WithoutAPreferenceStoreTheCalendarStillOpensAndSaysSoOnce) {
  // Replaces the store given by the constructor with a null pointer, before the window is built.
  game.runtime.Services().Provide(std::shared_ptr<engine::Prefs>());
  Build();
  window->SetActive(true);
  Press("ClaimPrize");
  Press("CloseReward");
  // With no record of the claim, day 1 is still on offer after it was claimed and its prize
  // closed.
  EXPECT_EQ(timer->availableReward, 1) << "nothing kept the claim";
  const std::vector<std::string> lines = game.log.Texts();
  // Showing, claiming and closing may each need the store, yet the message must appear exactly
  // once.
  EXPECT_EQ(std::count(lines.begin(), lines.end(),
                       "No preference store: the daily rewards keep no claim"),
            1);
}

}  // namespace
}  // namespace torchward
