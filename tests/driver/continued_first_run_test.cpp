// The first run holds the board with the tutorial until its last sentence. The game closed
// after that, before anything saved the profile, leaves a saved run whose player has read the
// tutorial: taking that run up again, continued or given up for a new one, never shows the
// tutorial again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/run_resume_fixture.h"
#include "screens/run/run_keeper.h"

namespace torchward {
namespace {

using Json = nlohmann::json;

// More than the tutorial's sentences.
constexpr int kMostSentences = 20;

class ContinuedFirstRunTest : public testing::RunResumeFixture {
 protected:
  static bool TutorialShown(const Json& state) {
    for (const Json& panel : state["panels"]) {
      if (panel == "Tutorial") {
        return true;
      }
    }
    return false;
  }
  // A first run: the tutorial read to its end, one walk, and the game killed.
  Json PlayAFirstRunAndKillIt() {
    game_->runtime.GetRandom().Seed(17);
    Play({"scene Game", "frames 3"});
    EXPECT_TRUE(TutorialShown(State()));
    for (int sentence = 0; sentence < kMostSentences && TutorialShown(State()); ++sentence) {
      Play({"press DisplayNextSentence", "frames 1"});
    }
    EXPECT_FALSE(TutorialShown(State()));
    Walk();
    const Json played = State();
    KeepFiles();
    Close();
    return played;
  }
  bool StoredTutorialDone() const {
    return testing::StoredProfile(File("userData.bin")).tutorialDone;
  }
};

TEST_F(ContinuedFirstRunTest, TheTutorialIsReadOnlyOnce) {
  Run("profile tutorialDone false");
  const Json played = PlayAFirstRunAndKillIt();
  struct TakenUp {
    const char* name;
    bool continued;
  };
  for (const TakenUp& way : {TakenUp{"continued", true}, TakenUp{"a new run instead", false}}) {
    SCOPED_TRACE(way.name);
    Open();
    ASSERT_FALSE(StoredTutorialDone()) << "the killed game never saved it";
    Run("frames 1");
    if (way.continued) {
      ContinueSavedRun(game_->runtime);
    } else {
      Run("scene Game");
    }
    Run("frames 3");
    const Json state = State();
    EXPECT_FALSE(TutorialShown(state));
    EXPECT_FALSE(state["busy"].get<bool>()) << "the board takes input at once";
    EXPECT_TRUE(StoredTutorialDone());
    if (way.continued) {
      EXPECT_EQ(testing::RunOf(state), testing::RunOf(played));
    }
    Walk();
    EXPECT_EQ(State()["screen"]["runTurns"], way.continued ? 2 : 1);
    // The runs after it know it too.
    Play({"scene Game", "frames 3"});
    EXPECT_FALSE(TutorialShown(State()));
    Close();
  }
}

}  // namespace
}  // namespace torchward
