// The daily reward calendar played through the driver with the device clock set by `clock`: a
// fresh install's first claim, the countdown that opens the next day without a restart, a
// skipped day, a whole cycle with every prize paid, a clock set back, a damaged record, gems
// claimed with no backend, and how each day's state and prize look.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "driver/driver_test_support.h"
#include "engine/node.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "screens/calendar/daily_reward_window.h"
#include "screens/widgets/keyboard_navigator.h"
#include "screens/widgets/screen_nodes.h"
#include "screens/widgets/screen_palette.h"
#include "services/offline_client_api.h"

namespace torchward {
namespace {

using Json = nlohmann::json;

// A menu with the calendar window and the button that opens it.
void BuildCalendarMenu(engine::Scene& scene) {
  engine::Node& window = BuildDailyRewardWindow(scene);
  screen_nodes::TextButton(scene, "OpenDailyRewards", "Rewards", {0, 400}, {240, 80},
                           palette::kButton)
      .AddListener([ref = engine::MakeRef(window)] {
        // The listener holds a Ref and looks the window up at each press, so a press after the
        // node is gone does nothing.
        if (engine::Node* shown = ref.Get()) {
          shown->SetActive(true);
        }
      });
  scene.CreateNode("KeyboardNavigator").AddComponent<KeyboardNavigator>();
}

// Drives the reward window through days of play by setting the device clock, pressing its buttons
// and reading the driver's state, the labels, the log and the stored preferences. The game and the
// tests share one Prefs object, so a test can check the record a claim leaves or plant one of its
// own. SetUp provides those preferences and fixes the clock before the menu loads, so the window
// never sees the real date. A claim moves the cycle on one day, and the next opens 24 hours later.
class DailyRewardCalendarTest : public testing::DriverFixture {
 protected:
  void SetUp() override {
    game.runtime.Services().Provide<engine::Prefs>(prefs);
    game.runtime.Scenes().Register("Menu", BuildCalendarMenu);
    Run("clock 2025-03-14T10:00:00Z");
    Run("scene Menu");
    Run("frames 1");
  }

  // The window must be open: the state has no calendar key while it is hidden.
  Json Calendar() { return State()["screen"]["calendar"]; }
  // The days' states in order, "claimed", "today" or "locked".
  std::vector<std::string> DayStates() {
    std::vector<std::string> states;
    // Kept in a named variable because the loop refers into it. Looping over Calendar()["days"]
    // directly would, before C++23, leave the loop reading a destroyed temporary.
    const Json calendar = Calendar();
    for (const Json& day : calendar["days"]) {
      states.push_back(day["state"]);
    }
    return states;
  }
  std::string Text(const char* name) {
    const engine::Node* node = game.runtime.ActiveScene().Root().FindChild(name);
    // A missing node gives a text that names it, so the failed comparison says which one was not
    // found.
    return node != nullptr ? screen_nodes::LabelOf(*node)->Text()
                           : "(no " + std::string(name) + ")";
  }
  Json Profile() { return State()["profile"]; }
  // Opens the window at that moment, claims what it offers and closes it again.
  void ClaimAt(const std::string& moment) {
    // The clock is set before the window opens, so the offer is worked out for that moment. When
    // nothing is due, the claim press changes nothing, and the window is still closed at the end,
    // ready for the next call.
    Run("clock " + moment);
    Run("press OpenDailyRewards");
    Run("press ClaimPrize");
    Run("press CloseReward");
    Run("press CloseDailyRewards");
  }

  // Built from the base fixture's game, which exists before this member is initialised.
  std::shared_ptr<engine::Prefs> prefs =
      std::make_shared<engine::Prefs>(game.DataFile("prefs.json"));
};

// Day 1 on offer and the other six locked. It is the state of a new install and also what every
// restart of the cycle must return to.
const std::vector<std::string> kFreshWeek = {"today",  "locked", "locked", "locked",
                                             "locked", "locked", "locked"};

TEST_F(DailyRewardCalendarTest, AFreshInstallClaimsDayOneAndCountsDownADay) {
  EXPECT_TRUE(State()["screen"].is_object());
  EXPECT_FALSE(State()["screen"].contains("calendar")) << "hidden until opened";
  Run("press OpenDailyRewards");
  Json calendar = Calendar();
  EXPECT_EQ(calendar["claimable"], 1);
  EXPECT_EQ(calendar["timeLeft"], 0);
  EXPECT_EQ(DayStates(), kFreshWeek);
  EXPECT_EQ(
      calendar["days"][0],
      Json({{"day", 1}, {"prize", "100 Coins"}, {"state", "today"}, {"caption", "To your purse"}}));
  EXPECT_EQ(calendar["days"][2]["prize"], "1 Spear");
  EXPECT_EQ(State()["panels"], Json::array({"DailyRewards"}));
  EXPECT_EQ(Text("textTimeDue"), "You can claim your reward!");
  const auto* scroll =
      game.runtime.ActiveScene().FindByName("scrollRect")->GetComponent<engine::ScrollView>();
  EXPECT_EQ(scroll->VerticalNormalizedPosition(), 1.0f) << "the first card at the top";
  const int coins = Profile()["coins"];

  Run("press ClaimPrize");
  EXPECT_EQ(Profile()["coins"], coins + 100);
  EXPECT_EQ(State()["panels"], Json::array({"DailyRewards", "panelReward"}));
  EXPECT_EQ(Text("panelReward"), "You got 100 Coins!");
  EXPECT_TRUE(game.log.Contains(" Reward [1] Claimed!"));
  // A claim is stored under three keys: its time, the day claimed and a time shift, here 0. The
  // defaults of -1 below tell a key that was never written from a stored 0.
  EXPECT_EQ(prefs->GetString("LastRewardTime"), "2025-03-14T10:00:00.0000000+00:00");
  EXPECT_EQ(prefs->GetInt("LastReward", -1), 1);
  EXPECT_EQ(prefs->GetInt("DebugTime", -1), 0);
  // Read again, since the earlier value is a copy from before the claim.
  calendar = Calendar();
  EXPECT_EQ(calendar["claimable"], nullptr);
  EXPECT_EQ(calendar["timeLeft"], 24 * 3600);
  EXPECT_EQ(calendar["days"][0]["state"], "claimed");

  Run("press CloseReward");
  EXPECT_EQ(State()["panels"], Json::array({"DailyRewards"})) << "the window stays open";
  Run("press ClaimPrize");  // hidden now: nothing happens
  EXPECT_EQ(Profile()["coins"], coins + 100);
  Run("wait 1");
  EXPECT_EQ(Text("textTimeDue"), "Come back in 23:59:59 for your next reward");
  EXPECT_EQ(Calendar()["timeLeft"], 24 * 3600 - 1);
  Run("press DailyRewardsOk");
  EXPECT_EQ(State()["panels"], Json::array());
}

TEST_F(DailyRewardCalendarTest, TheCountdownOpensTheNextDayWithoutARestart) {
  ClaimAt("2025-03-14T10:00:00Z");
  ClaimAt("2025-03-15T10:00:00Z");
  ClaimAt("2025-03-16T10:00:00Z");
  Run("clock 2025-03-17T09:59:58Z");
  Run("press OpenDailyRewards");
  Run("frames 1");
  // The window opened two seconds before the day was up. One frame later slightly less than two
  // seconds remain, and the text shows whole seconds only, so it reads 1.
  EXPECT_EQ(Text("textTimeDue"), "Come back in 00:00:01 for your next reward");
  EXPECT_EQ(Calendar()["claimable"], nullptr);
  EXPECT_EQ(DayStates(), (std::vector<std::string>{"claimed", "claimed", "claimed", "locked",
                                                   "locked", "locked", "locked"}));
  // Passes 10:00:00 with the window still open; the offer must appear without closing it or
  // reloading the scene.
  Run("wait 2");
  EXPECT_EQ(Text("textTimeDue"), "You can claim your reward!");
  EXPECT_EQ(Calendar()["claimable"], 4);
  Run("press ClaimPrize");
  EXPECT_EQ(prefs->GetInt("LastReward"), 4);
  EXPECT_TRUE(game.log.Contains(" Player can claim prize 4"));
}

TEST_F(DailyRewardCalendarTest, AWholeWeekPaysEveryPrizeAndStartsAgainAfterTheLastDay) {
  // Lives to the end of the test, so the gem prizes are claimed while signed in and their requests
  // can be checked below.
  const testing::SignedInAndReconciled signedIn(*game.api);
  const Json before = Profile();
  for (int day = 14; day <= 20; ++day) {
    ClaimAt("2025-03-" + std::to_string(day) + "T10:00:00Z");
    // The 14th claims day 1 and the 20th claims day 7, hence day - 13.
    EXPECT_EQ(prefs->GetInt("LastReward"), day - 13);
  }
  const Json after = Profile();
  // The seven prizes are three of coins, 850 in all, two of gems, 13 in all, one weapon and one
  // enemy.
  EXPECT_EQ(after["coins"], before["coins"].get<int>() + 100 + 250 + 500);
  EXPECT_EQ(after["gems"], before["gems"].get<int>() + 3 + 10);
  EXPECT_NE(std::find(after["weaponsBought"].begin(), after["weaponsBought"].end(), "Spear"),
            after["weaponsBought"].end());
  EXPECT_NE(std::find(after["enemiesBought"].begin(), after["enemiesBought"].end(), "Rats"),
            after["enemiesBought"].end());
  EXPECT_EQ(game.api->currencyRequests, (std::vector<std::string>{"GM+3", "GM+10"}));

  // Thirty hours after the seventh day the cycle begins again, and nothing shows as claimed.
  Run("clock 2025-03-21T16:00:00Z");
  Run("press OpenDailyRewards");
  EXPECT_EQ(Calendar()["claimable"], 1);
  EXPECT_EQ(DayStates(), kFreshWeek);
}

TEST_F(DailyRewardCalendarTest, EachDayLooksItsOwnStateAndSaysWhatItsPrizeGives) {
  ClaimAt("2025-03-14T10:00:00Z");
  ClaimAt("2025-03-15T10:00:00Z");
  Run("clock 2025-03-16T10:00:00Z");
  Run("press OpenDailyRewards");
  const std::vector<std::string> states = DayStates();
  ASSERT_EQ(states.size(), 7u);
  for (std::size_t i = 0; i < states.size(); ++i) {
    SCOPED_TRACE(states[i] + " day " + std::to_string(i + 1));
    const engine::Node* card = game.runtime.ActiveScene().FindByName("Day" + std::to_string(i + 1));
    ASSERT_NE(card, nullptr);
    // Exactly the marks of its own state show.
    const struct {
      const char* mark;
      const char* state;
    } marks[] = {{"markClaimed", "claimed"}, {"frameToday", "today"}, {"markLocked", "locked"}};
    // Each card is checked for all three marks, so a mark left showing from another state fails as
    // well as a missing one.
    for (const auto& each : marks) {
      const engine::Node* mark = card->FindChild(each.mark);
      ASSERT_NE(mark, nullptr) << each.mark;
      EXPECT_EQ(mark->ActiveInHierarchy(), states[i] == each.state) << each.mark;
    }
  }
  // The loop only compares the marks with the states reported. These lines fix the states
  // themselves: two days claimed, the third on offer, the rest locked.
  EXPECT_EQ(states[0], "claimed");
  EXPECT_EQ(states[2], "today");
  EXPECT_EQ(states[3], "locked");

  struct Caption {
    std::size_t day;
    const char* english;
    const char* spanish;
  };
  const Caption captions[] = {{1, "To your purse", "A tu bolsa"},
                              {2, "To your purse", "A tu bolsa"},
                              {3, "New weapon", "Arma nueva"},
                              {5, "New enemy", "Enemigo nuevo"}};
  for (const Caption& c : captions) {
    // The table counts days from 1, the state's array from 0.
    EXPECT_EQ(Calendar()["days"][c.day - 1]["caption"], c.english) << "day " << c.day;
  }
  Run("press ClaimPrize");
  EXPECT_EQ(Text("panelReward"), "You got 1 Spear!") << "the line the calendar fixes";
  EXPECT_EQ(Text("textRewardCaption"), "Spear can now be dealt in your runs.");

  Run("press CloseReward");
  Run("profile language 2");
  // The menu is loaded again so that the window is built after the language changed.
  Run("scene Menu");
  Run("frames 1");
  Run("press OpenDailyRewards");
  for (const Caption& c : captions) {
    EXPECT_EQ(Calendar()["days"][c.day - 1]["caption"], c.spanish) << "day " << c.day;
  }
}

TEST_F(DailyRewardCalendarTest, TwoDaysAwayStartTheCycleAgainAtDayOne) {
  ClaimAt("2025-03-14T10:00:00Z");
  ClaimAt("2025-03-15T10:00:00Z");
  ClaimAt("2025-03-16T09:00:00Z");  // 23 hours: nothing to claim
  EXPECT_EQ(prefs->GetInt("LastReward"), 2);
  // Exactly 24 hours after the claim of day 2, which is enough: this claims day 3 and the next
  // call day 4.
  ClaimAt("2025-03-16T10:00:00Z");
  ClaimAt("2025-03-17T10:00:00Z");
  EXPECT_EQ(prefs->GetInt("LastReward"), 4);

  Run("clock 2025-03-19T12:00:00Z");  // 50 hours after day 4
  Run("press OpenDailyRewards");
  EXPECT_EQ(Calendar()["claimable"], 1);
  EXPECT_EQ(DayStates(), kFreshWeek) << "days 1 to 4 no longer show as claimed";
  EXPECT_TRUE(game.log.Contains(" Prize reset "));
  EXPECT_TRUE(game.log.Contains(" Last claim was 50 hours ago."));
}

TEST_F(DailyRewardCalendarTest, AClockSetBackADayOpensTheNextClaimToo) {
  ClaimAt("2025-03-14T10:00:00Z");
  Run("clock 2025-03-13T12:00:00Z");  // 22 hours back: the countdown waits longer
  Run("press OpenDailyRewards");
  EXPECT_EQ(Calendar()["claimable"], nullptr);
  // The 24 hours of waiting plus the 22 the clock went back make 46. The text leaves out the full
  // day, so it shows 22:00:00.
  EXPECT_EQ(Calendar()["timeLeft"], 46 * 3600);
  EXPECT_EQ(Text("textTimeDue"), "Come back in 22:00:00 for your next reward");
  Run("press CloseDailyRewards");
  Run("clock 2025-03-13T09:00:00Z");  // 25 hours back
  Run("press OpenDailyRewards");
  // Being 25 hours before the last claim opens day 2, just as a day after it would.
  EXPECT_EQ(Calendar()["claimable"], 2);
}

TEST_F(DailyRewardCalendarTest, ADamagedRecordStartsTheCycleAgainInsteadOfLockingIt) {
  // Planted after the menu has loaded but before the window is opened, so the outcome shows the
  // record is read no earlier than that.
  prefs->SetString("LastRewardTime", "the fourteenth of March");
  prefs->SetInt("LastReward", 4);
  prefs->SetInt("DebugTime", 2'000'000'000);
  Run("press OpenDailyRewards");
  EXPECT_EQ(Calendar()["claimable"], 1);
  EXPECT_EQ(DayStates(), kFreshWeek);
  EXPECT_TRUE(game.log.Contains(
      "The stored daily reward claim (\"the fourteenth of March\", day 4) cannot be read; the "
      "cycle starts again at day 1"));
  Run("press ClaimPrize");
  // The new claim replaces the unreadable time with a valid one, so the next opening has a record
  // it can count from.
  EXPECT_EQ(prefs->GetString("LastRewardTime"), "2025-03-14T10:00:00.0000000+00:00");
  EXPECT_EQ(prefs->GetInt("DebugTime", -1), 0) << "the stray shift is not kept";
}

TEST_F(DailyRewardCalendarTest, GemsClaimedWithNoBackendStayWithThePlayer) {
  // Takes the place of the fixture's client before any claim, so the gem request goes to one that
  // refuses it.
  game.runtime.Services().Provide<ClientApi>(
      std::make_shared<OfflineClientApi>(game.runtime.Queue()));
  ClaimAt("2025-03-14T10:00:00Z");
  // Taken after day 1, whose prize is coins, so the difference below comes from day 2's gems
  // alone.
  const Json before = Profile();
  Run("clock 2025-03-15T10:00:00Z");
  Run("press OpenDailyRewards");
  Run("press ClaimPrize");
  EXPECT_EQ(Text("panelReward"), "You got 3 Gems!");
  EXPECT_TRUE(game.log.Contains("He ganado gemas"));
  Run("frames 2");  // the refusal arrives
  EXPECT_TRUE(game.log.Contains("NotAuthenticated (1074): Not signed in to the game service"));
  const Json after = Profile();
  // Checked after the refusal has arrived: the gems granted at the claim must not be taken back.
  EXPECT_EQ(after["gems"], before["gems"].get<int>() + 3);
  EXPECT_EQ(after["coins"], before["coins"]);
  EXPECT_EQ(State()["run"]["gems"], 3) << "the run counter too";
}

TEST_F(DailyRewardCalendarTest, TheClaimOutlivesTheScreen) {
  ClaimAt("2025-03-14T10:00:00Z");
  // Builds a new window, which can know of the claim only from what was stored. Ten of the 24
  // hours have passed by 20:00, so 14 remain.
  Run("scene Menu");
  Run("frames 1");
  Run("clock 2025-03-14T20:00:00Z");
  Run("press OpenDailyRewards");
  EXPECT_EQ(Calendar()["claimable"], nullptr);
  EXPECT_EQ(Calendar()["days"][0]["state"], "claimed");
  EXPECT_EQ(Calendar()["timeLeft"], 14 * 3600);
}

}  // namespace
}  // namespace torchward
