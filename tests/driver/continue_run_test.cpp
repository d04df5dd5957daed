// The menu offers "ContinueRun" while a run is saved: it puts the run back as it was, and a new
// run from the same menu starts afresh instead.
#include <gtest/gtest.h>

#include "driver/driver_error.h"
#include "driver/driver_test_support.h"
#include "screens/game_over_scene.h"
#include "screens/game_scene.h"
#include "screens/menu_scene.h"

namespace torchward {
namespace {

using Json = nlohmann::json;

class ContinueRunTest : public testing::DriverFixture {
 protected:
  void SetUp() override {
    game.runtime.Scenes().Register("Menu", BuildMenuScene);
    game.runtime.Scenes().Register("Game", BuildGameScene);
    game.runtime.Scenes().Register("GameOver", BuildGameOverScene);
    Run("profile language 1");
    Run("profile tutorialDone true");
  }
  // Plays one walk and returns the board and hero once the turn has ended and been saved.
  Json PlayAWalk() {
    Run("scene Game");
    Run("frames 1");
    Run("deal 1 2 empty");
    Run("tap 1 2");
    Run("wait 1");
    return State();
  }
  static Json RunOf(const Json& state) { return {state["hero"], state["cards"], state["run"]}; }
};

TEST_F(ContinueRunTest, TheMenuPutsTheSavedRunBack) {
  const Json played = PlayAWalk();
  Run("scene Menu");
  Run("frames 1");
  Run("press ContinueRun");
  Run("frames 2");
  const Json continued = State();
  EXPECT_EQ(continued["scene"], "Game");
  EXPECT_EQ(RunOf(continued), RunOf(played));
  EXPECT_EQ(continued["couldDownHability"], played["couldDownHability"]);
}

TEST_F(ContinueRunTest, PlayingANewRunDropsTheSavedOne) {
  PlayAWalk();
  Run("scene Menu");
  Run("frames 1");
  Run("press PlayGame");
  Run("frames 2");
  const Json fresh = State();
  EXPECT_EQ(fresh["scene"], "Game");
  EXPECT_EQ(fresh["couldDownHability"], 10) << "a new run, not the one walked in";
  EXPECT_EQ(fresh["hero"]["pos"], Json::array({1, 1}));
}

TEST_F(ContinueRunTest, WithoutASavedRunThereIsNothingToContinue) {
  Run("scene Menu");
  Run("frames 1");
  EXPECT_THROW(Run("press ContinueRun"), DriverError);
}

}  // namespace
}  // namespace torchward
