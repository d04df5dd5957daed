// A run saved at the end of its turns and continued in a fresh game on the same data
// directory: the same board, hero and counters, the same deals from there on; a new run ends
// the saved one as a give-up, a death discards it; every finished run joins the history;
// damaged files are set aside.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "driver/run_resume_fixture.h"
#include "engine/log.h"
#include "screens/history/run_history.h"
#include "screens/run/run_keeper.h"

namespace torchward {
namespace {

using Json = nlohmann::json;
using testing::RunOf;
using RunResumeTest = testing::RunResumeFixture;

// Two walks from one saved position are compared, one in the first game and one in the continued
// game, so both the restored state and the next deal must match.
TEST_F(RunResumeTest, AContinuedRunIsTheSavedOneAndDealsOnAsItWould) {
  StartRun(7);
  Play(testing::SomeTurns());
  const Json saved = State();
  ASSERT_FALSE(saved["busy"].get<bool>());
  ASSERT_EQ(saved["screen"]["runTurns"], 5);
  // The 12 coins taken in SomeTurns are still counted, so the comparison below covers a counter
  // that is not zero.
  ASSERT_GT(saved["run"]["coins"].get<int>(), 0);
  // The files are copied before the next walk. That walk is saved too, and copied later it would
  // make the second game start one turn ahead.
  KeepFiles();
  Walk();
  const Json firstWouldDeal = State();
  Close();

  // This game is not seeded here, unlike the first one, so an equal deal after the walk has to
  // come from what the save holds.
  Open();
  EXPECT_TRUE(SavedRunExists());
  Run("frames 1");  // the menu
  ContinueSavedRun(game_->runtime);
  Run("frames 3");
  const Json restored = State();
  EXPECT_EQ(RunOf(restored), RunOf(saved));
  EXPECT_TRUE(game_->log.Contains("The saved run goes on"));
  Walk();
  EXPECT_EQ(RunOf(State()), RunOf(firstWouldDeal)) << "the same card dealt at the far end";
}

TEST_F(RunResumeTest, TheSaveFollowsEveryTurnAndHoldsWhatTheStateShows) {
  StartRun(3);
  Run("frames 2");
  EXPECT_EQ(SavedRun()["turns"], 0) << "the dealt board is saved before the first turn";
  Walk();
  Walk();
  const Json state = State();
  const Json save = SavedRun();
  EXPECT_EQ(save["turns"], 2);
  EXPECT_EQ(save["couldDownHability"], state["couldDownHability"]);
  // Both lists are const, where indexing past the end is undefined, so unequal sizes must stop the
  // test before the loop.
  ASSERT_EQ(save["cards"].size(), state["cards"].size());
  for (std::size_t i = 0; i < save["cards"].size(); ++i) {
    EXPECT_EQ(save["cards"][i]["pos"], state["cards"][i]["pos"]) << i;
    EXPECT_EQ(save["cards"][i]["kind"], state["cards"][i]["kind"]) << i;
    EXPECT_EQ(save["cards"][i]["name"], state["cards"][i]["name"]) << i;
  }
  EXPECT_EQ(save["hero"]["health"], state["hero"]["health"]);
}

// However the new run is opened (the menu asks first; a script or the display name's first
// run does not), the saved run's coins are never lost.
TEST_F(RunResumeTest, ANewRunEndsTheSavedOneAsAGiveUpWould) {
  StartRun(11);
  // Coins set by script reach run.json with the save at the end of the next turn, hence the walk.
  // It goes onto an empty card and leaves the 40 as it is.
  Run("runcoins 40");
  Walk();
  const Json oldSave = SavedRun();
  ASSERT_EQ(oldSave["turns"], 1);
  ASSERT_EQ(oldSave["coins"], 40);
  const int walletBefore = State()["profile"]["coins"];
  Play({"scene Menu", "frames 1", "scene Game", "frames 1"});
  const Json newSave = SavedRun();
  EXPECT_EQ(newSave["turns"], 0) << "the new deal is saved at once";
  EXPECT_NE(newSave["random"], oldSave["random"]);
  EXPECT_EQ(State()["profile"]["coins"], walletBefore + 40);
  // A single entry also shows that the coins were banked once, not again by the second scene load.
  EXPECT_EQ(game_->announced.bankedRuns, std::vector<std::string>{"40/rookie"});
  const RunHistory history;
  ASSERT_EQ(history.Runs().size(), 1u);
  EXPECT_EQ(history.Runs()[0].killedBy, "gave up");
  EXPECT_EQ(history.Runs()[0].coins, 40);
  EXPECT_EQ(history.Runs()[0].turns, 1);
  EXPECT_EQ(history.Runs()[0].hero, "Knight");
}

TEST_F(RunResumeTest, AContinueThatAnotherScreenOverrodeIsForgotten) {
  StartRun(11);
  // The walk leaves a save with one turn, so the 0 expected at the end can only come from a new
  // deal.
  Walk();
  Play({"scene Menu", "frames 1"});
  ContinueSavedRun(game_->runtime);
  Play({"scene Menu", "frames 1"});  // asked in the same frame: this load wins
  // The wish to continue must not outlive the load that overrode it: the Game scene opened frames
  // later, without ContinueSavedRun, has to deal afresh.
  Play({"frames 5", "scene Game", "frames 3"});
  EXPECT_EQ(State()["screen"]["runTurns"], 0) << "a new run";
  EXPECT_EQ(SavedRun()["turns"], 0);
}

TEST_F(RunResumeTest, ContinuingWithNoSaveDealsANewRun) {
  EXPECT_FALSE(SavedRunExists());
  // StartRun would open the Game scene itself and leave a save behind, so only its profile step is
  // repeated here.
  Run("profile tutorialDone true");
  ContinueSavedRun(game_->runtime);
  Run("frames 3");
  const Json state = State();
  EXPECT_EQ(state["scene"], "Game");
  EXPECT_EQ(state["cards"].size(), 9u);
  EXPECT_EQ(state["screen"]["runTurns"], 0);
}

// One way for a run to end: the script lines that bring it about and the cause the history must
// then give. The name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
struct Ending {
  const char* name;
  std::vector<std::string> lines;
  const char* killedBy;
};

class RunEndTest : public RunResumeTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(RunEndTest, RecordsTheRunInTheHistoryAndDiscardsTheSave) {
  StartRun(5);
  // The endings deal at 1 2, so the hero must stand beside it. Walk goes down from 1 1 to 2 1,
  // then, on the bottom row, back up to 1 1.
  Walk();
  Walk();
  ASSERT_TRUE(std::filesystem::exists(File("run.json")));
  // With no weapon strength and 2 health, the goblin of 6 and the traps of 5 are each lethal. The
  // 130 coins are set after the last save, so the history must take them from the run as it ends.
  Play({"runcoins 130", "hero weapon Sword 0", "hero health 2"});
  Play(GetParam().lines);
  Run("wait 0.5");
  EXPECT_FALSE(std::filesystem::exists(File("run.json")));
  EXPECT_FALSE(SavedRunExists());
  const RunHistory history;
  ASSERT_EQ(history.Runs().size(), 1u);
  const FinishedRun& run = history.Runs().front();
  EXPECT_EQ(run.hero, "Knight");
  EXPECT_EQ(run.coins, 130);
  EXPECT_EQ(run.tier, 1);
  EXPECT_EQ(run.killedBy, GetParam().killedBy);
  // The first 17 characters reach up to the minutes. The seconds depend on how long the script has
  // played, so they are only covered by the length check.
  EXPECT_EQ(run.date.substr(0, 17), "2025-03-14T12:00:") << run.date;
  EXPECT_EQ(run.date.size(), 20u) << run.date;
  EXPECT_EQ(history.BestRuns(), history.Runs());
  Run("wait 2");
  EXPECT_EQ(State()["scene"], "GameOver");
  // Counted again once the game over screen is up, since arriving there must not add a second
  // entry.
  EXPECT_EQ(RunHistory().Runs().size(), 1u) << "recorded once";
}

// The bear trap is recorded under "Spikes", so the cause in the history is not always the name of
// the card dealt.
INSTANTIATE_TEST_SUITE_P(
    Endings, RunEndTest,
    ::testing::Values(Ending{"KilledInAFight", {"deal 1 2 enemy Goblin 6", "tap 1 2"}, "Goblin"},
                      Ending{"KilledBySpikes", {"deal 1 2 item Spikes 5", "tap 1 2"}, "Spikes"},
                      Ending{
                          "KilledByABearTrap", {"deal 1 2 item Bear Trap 5", "tap 1 2"}, "Spikes"},
                      Ending{"GivenUp", {"press GiveUp", "press StartDie"}, "gave up"}),
    [](const ::testing::TestParamInfo<Ending>& param) { return std::string(param.param.name); });

TEST_F(RunResumeTest, TurnsCountMovesTheBoardTookNotPanelsOrTapsFarAway) {
  StartRun(9);
  Walk();
  Play({"press GiveUp", "press CloseGiveUp", "frames 2"});
  // From 2 1 the card at 0 0 is two rows and one column away, so the tap makes no move and the
  // count stays at the 1 of the walk.
  Play({"tap 0 0", "frames 2"});  // the hero stands at 2 1
  const Json state = State();
  EXPECT_EQ(state["screen"]["runTurns"], 1);
  EXPECT_EQ(SavedRun()["turns"], 1);
}

TEST_F(RunResumeTest, ADamagedSaveIsSetAsideAndANewRunDealtWithTheProfileUntouched) {
  Run("profile tutorialDone true");
  // Setting the profile above has already written userData.bin, so its bytes can be compared at
  // the end.
  const std::optional<std::string> profile = testing::ReadBytes(File("userData.bin"));
  ASSERT_TRUE(profile);
  // JSON cut off in the middle of the card list, as an unfinished write would leave it.
  testing::WriteBytes(File("run.json"), "{\"version\": 1, \"cards\": [");
  ContinueSavedRun(game_->runtime);
  Run("frames 3");
  EXPECT_EQ(State()["cards"].size(), 9u) << "a new run";
  const std::vector<std::string> aside = FilesStartingWith("run.json.damaged-");
  ASSERT_EQ(aside.size(), 1u);
  // The stamp is the fixture's clock, noon on 14 March 2025; three frames are too short to reach
  // the next second.
  EXPECT_EQ(aside[0], "run.json.damaged-20250314T120000Z");
  EXPECT_EQ(testing::ReadBytes(File(aside[0].c_str())), "{\"version\": 1, \"cards\": [");
  std::size_t warnings = 0;
  for (const std::string& text : game_->log.Texts(engine::LogLevel::kWarning)) {
    warnings += text.find("run.json is damaged") != std::string::npos ? 1 : 0;
  }
  // Exactly one warning: once the file is set aside, dealing the new run must not report it again.
  EXPECT_EQ(warnings, 1u);
  EXPECT_TRUE(FilesStartingWith("userData.bin.damaged").empty());
  EXPECT_EQ(testing::ReadBytes(File("userData.bin")), profile) << "the profile is not touched";
}

TEST_F(RunResumeTest, SavedRunExistsSetsADamagedSaveAside) {
  testing::WriteBytes(File("run.json"), "not a run");
  EXPECT_FALSE(SavedRunExists());
  EXPECT_FALSE(std::filesystem::exists(File("run.json")));
  EXPECT_EQ(FilesStartingWith("run.json.damaged-").size(), 1u);
  // The first call moved the file away, so this one finds no save at all and has nothing to set
  // aside.
  EXPECT_FALSE(SavedRunExists()) << "and no second copy is made";
  EXPECT_EQ(FilesStartingWith("run.json.damaged-").size(), 1u);
}

TEST_F(RunResumeTest, ADamagedHistoryIsSetAsideAndTheNextRunStartsItAgain) {
  // This parses as JSON, but "runs" is a number instead of a list, so the shape has to be checked
  // as well as the syntax.
  testing::WriteBytes(File("history.json"), "{\"version\": 1, \"runs\": 3}");
  StartRun(5);
  Play({"press GiveUp", "press StartDie", "frames 1"});
  const std::vector<std::string> aside = FilesStartingWith("history.json.damaged-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(testing::ReadBytes(File(aside[0].c_str())), "{\"version\": 1, \"runs\": 3}");
  const RunHistory history;
  // Only the run just given up is listed: nothing is carried over from the damaged file, whose
  // bytes stay in the copy.
  ASSERT_EQ(history.Runs().size(), 1u);
  EXPECT_EQ(history.Runs()[0].killedBy, "gave up");
  EXPECT_TRUE(FilesStartingWith("userData.bin.damaged").empty());
}

}  // namespace
}  // namespace torchward
