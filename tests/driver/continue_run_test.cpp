// The menu offers "ContinueRun" while a run is saved: it puts the run back as it was. A new run
// from the same menu asks first, and ends the saved run as giving it up would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/driver_error.h"
#include "driver/menu_test_support.h"
#include "engine/input.h"
#include "screens/game_over/game_over_scene.h"
#include "screens/history/run_history.h"

namespace torchward {
namespace {

using Json = nlohmann::json;

// Plays a short run, leaves it for the menu and checks what becomes of it. PlayAWalk leaves a
// saved run behind and returns the state to compare with; the tests then open the menu and either
// continue that run or ask for a new one. The language and the finished tutorial are set first, so
// no other panel stands in the way of the presses.
class ContinueRunTest : public testing::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    game.runtime.Scenes().Register("GameOver", BuildGameOverScene);
    Run("profile language 1");
    Run("profile tutorialDone true");
  }
  // Plays one walk with 25 coins gathered and returns the board and hero once the turn has
  // ended and been saved.
  Json PlayAWalk() {
    // The coins are added once the scene is running, and the tapped cell is dealt empty first, so
    // the turn is a plain walk whatever cards the board began with.
    Run("scene Game");
    Run("frames 1");
    Run("runcoins 25");
    Run("deal 1 2 empty");
    Run("tap 1 2");
    Run("wait 1");
    return State();
  }
  // A run played and left for the menu, with "New run" pressed there.
  void AskForANewRun() {
    PlayAWalk();
    OpenMenu();
    Run("press PlayGame");
    Run("frames 2");
  }
  // Picks out what must survive being saved: a JSON array of hero, cards and run. The profile,
  // screen and panels are left out. The state is const, so all three keys must be present; a
  // missing one would not be added.
  static Json RunOf(const Json& state) { return {state["hero"], state["cards"], state["run"]}; }
};

TEST_F(ContinueRunTest, TheMenuPutsTheSavedRunBack) {
  const Json played = PlayAWalk();
  OpenMenu();
  Run("press ContinueRun");
  Run("frames 2");
  const Json continued = State();
  EXPECT_EQ(continued["scene"], "Game");
  EXPECT_EQ(RunOf(continued), RunOf(played));
  // Compared on its own because RunOf does not include it.
  EXPECT_EQ(continued["couldDownHability"], played["couldDownHability"]);
}

// No walk is played here, so the menu has no button of that name and the driver's press throws.
TEST_F(ContinueRunTest, WithoutASavedRunThereIsNothingToContinue) {
  OpenMenu();
  EXPECT_THROW(Run("press ContinueRun"), DriverError);
}

TEST_F(ContinueRunTest, ANewRunAsksFirstInThePlayersLanguage) {
  struct Words {
    int language;
    const char* question;
    const char* keep;
    const char* play;
  };
  const Words languages[] = {
      {1, "Start a new run? The run you left ends here, and its coins go to your wallet.",
       "Keep it", "New run"},
      {2, "¿Empezar otra partida? La que dejaste termina aquí y sus monedas van a tu bolsa.",
       "Conservar", "Nueva"},
  };
  for (const Words& words : languages) {
    SCOPED_TRACE(words.language);
    // Set before AskForANewRun opens the menu, so the panel is shown by a menu opened in that
    // language.
    Run("profile language " + std::to_string(words.language));
    AskForANewRun();
    const Json state = State();
    EXPECT_EQ(state["scene"], "Menu") << "nothing is thrown away unasked";
    EXPECT_EQ(state["panels"], Json::array({"panelNewRun"}));
    EXPECT_EQ(Shown("NewRunQuestion"), words.question);
    EXPECT_EQ(Caption("CloseNewRun"), words.keep);
    EXPECT_EQ(Caption("AbandonRun"), words.play);
    Run("press CloseNewRun");
  }
}

struct NewRunAnswer {
  const char* name;
  // Pressed by name, or else these keys, one a frame.
  const char* control;
  std::vector<engine::Key> keys;
  bool playsANewRun;
};

class NewRunAnswerTest : public ContinueRunTest,
                         public ::testing::WithParamInterface<NewRunAnswer> {};

TEST_P(NewRunAnswerTest, KeepsTheSavedRunOrGivesItUp) {
  const Json played = PlayAWalk();
  OpenMenu();
  const int wallet = State()["profile"]["coins"];
  const std::optional<std::string> save = testing::ReadBytes(game.DataFile("run.json"));
  // Without this check a save missing both now and at the end would compare equal and pass.
  ASSERT_TRUE(save);
  Run("press PlayGame");
  Run("frames 1");
  // Answers given by keys alone have a null control, which must not be added to a std::string.
  if (GetParam().control != nullptr) {
    Run(std::string("press ") + GetParam().control);
  }
  // Each key gets a frame of its own, so Tab has taken effect before Enter arrives. Enter alone
  // keeps the run; Tab and then Enter plays a new one.
  for (const engine::Key key : GetParam().keys) {
    game.runtime.GetInput().PressKey(key);
    Run("frames 1");
  }
  Run("frames 2");
  const Json state = State();
  // Created after the answer, so it can include a run which that answer ended.
  const RunHistory history;
  if (GetParam().playsANewRun) {
    EXPECT_EQ(state["scene"], "Game");
    EXPECT_EQ(state["screen"]["runTurns"], 0);
    EXPECT_EQ(state["couldDownHability"], 10) << "a new run, not the one walked in";
    // The 25 are the coins PlayAWalk gave the run; the wallet was read before the question was
    // answered.
    EXPECT_EQ(state["profile"]["coins"], wallet + 25) << "the saved run's coins are banked";
    EXPECT_EQ(game.announced.bankedRuns, std::vector<std::string>{"25/rookie"});
    // Fatal, since the lines below index the first entry.
    ASSERT_EQ(history.Runs().size(), 1u);
    EXPECT_EQ(history.Runs()[0].hero, "Knight");
    EXPECT_EQ(history.Runs()[0].coins, 25);
    EXPECT_EQ(history.Runs()[0].turns, 1);
    EXPECT_EQ(history.Runs()[0].killedBy, "gave up");
    return;
  }
  EXPECT_EQ(state["scene"], "Menu");
  EXPECT_EQ(state["panels"], Json::array());
  EXPECT_EQ(state["profile"]["coins"], wallet);
  EXPECT_TRUE(game.announced.bankedRuns.empty());
  EXPECT_TRUE(history.Runs().empty());
  // Byte for byte the same: asking and declining must not rewrite the save.
  EXPECT_EQ(testing::ReadBytes(game.DataFile("run.json")), save);
  Run("press ContinueRun");
  Run("frames 2");
  EXPECT_EQ(RunOf(State()), RunOf(played)) << "the kept run goes on";
}

INSTANTIATE_TEST_SUITE_P(
    Answers, NewRunAnswerTest,
    ::testing::Values(NewRunAnswer{"KeepIt", "CloseNewRun", {}, false},
                      NewRunAnswer{"PlayANewOne", "AbandonRun", {}, true},
                      NewRunAnswer{"EnterKeepsIt", nullptr, {engine::Key::kEnter}, false},
                      NewRunAnswer{"EscapeKeepsIt", nullptr, {engine::Key::kEscape}, false},
                      NewRunAnswer{"TabThenEnterPlaysANewOne",
                                   nullptr,
                                   {engine::Key::kTab, engine::Key::kEnter},
                                   true}),
    [](const ::testing::TestParamInfo<NewRunAnswer>& param) {
      // GoogleTest adds this to the test's name, as in KeepsTheSavedRunOrGivesItUp/KeepIt, so
      // names must be unique and hold no spaces.
      return std::string(param.param.name);
    });

}  // namespace
}  // namespace torchward
