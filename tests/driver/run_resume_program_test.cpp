// The game killed in the middle of a run, as a phone kills it in the background: the real
// program plays a script fed through a pipe, is killed with SIGKILL in the middle of a turn,
// and the run it saved at the end of the turn before is continued in a fresh game on its data
// directory, through ContinueSavedRun as the menu's continue button does.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "driver/headless_driver.h"
#include "driver/run_resume_support.h"
#include "driver/script_command.h"
#include "screens/game_over/game_over_scene.h"
#include "screens/menu/menu_scene.h"
#include "screens/run/game_scene.h"
#include "screens/run/run_keeper.h"
#include "support/game_fixture.h"
#include "support/piped_game.h"

namespace torchward {
namespace {

using Json = nlohmann::json;
using testing::PipedGame;

// The run a fresh game on a copy of `data` continues, as the first state it shows.
Json ContinuedInAFreshGame(const std::filesystem::path& data) {
  testing::GameFixture fresh;
  for (const auto& file : std::filesystem::directory_iterator(data)) {
    std::filesystem::copy(file.path(), fresh.dataDir.Path() / file.path().filename());
  }
  fresh.runtime.Scenes().Register("Menu", BuildMenuScene);
  fresh.runtime.Scenes().Register("Game", BuildGameScene);
  fresh.runtime.Scenes().Register("GameOver", BuildGameOverScene);
  EXPECT_TRUE(SavedRunExists());
  ContinueSavedRun(fresh.runtime);
  fresh.runtime.StepFrames(3);
  std::ostringstream out;
  HeadlessDriver(fresh.runtime, out).Run(PrintState{});
  return Json::parse(out.str());
}

// Starts the next turn, a walk next to the hero, and kills the game while its card slides in.
// Returns the state the turn was taken from.
Json KillInTheNextTurn(PipedGame& game) {
  const Json free = game.State();
  const auto [row, column] = testing::NeighbourOfHero(free);
  const std::string place = std::to_string(row) + " " + std::to_string(column);
  game.Send("deal " + place + " empty");
  const Json taken = game.State();
  game.Send("tap " + place);
  game.Send("frames 20");
  const Json midTurn = game.State();
  EXPECT_TRUE(midTurn["busy"].get<bool>());
  EXPECT_NE(testing::RunOf(midTurn)["cards"], testing::RunOf(free)["cards"]);
  const int status = game.Kill();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  return taken;
}

class KilledGame : public ::testing::Test {
 protected:
  // A write to the game after it died must fail, not end this test.
  void SetUp() override { signal(SIGPIPE, SIG_IGN); }

  // The real game on this test's data directory, with a run open.
  PipedGame& OpenRun(const char* seed) {
    game_.emplace(data_, folder_.Path() / "stderr.txt", std::vector<std::string>{"--seed", seed});
    for (const char* line : {"profile tutorialDone true", "scene Game", "frames 3"}) {
      game_->Send(line);
    }
    return *game_;
  }
  std::string Errors() const {
    return testing::ReadBytes(folder_.Path() / "stderr.txt").value_or("");
  }
  Json Continued() const { return ContinuedInAFreshGame(data_); }

  testing::TemporaryDirectory folder_;
  const std::filesystem::path data_ = folder_.Path() / "data";
  std::optional<PipedGame> game_;
};

TEST_F(KilledGame, ContinuesTheRunSavedAtTheEndOfTheLastTurn) {
  PipedGame& game = OpenRun("4");
  for (const std::string& line : testing::SomeTurns()) {
    game.Send(line);
  }
  const Json saved = game.State();
  ASSERT_FALSE(saved.is_null()) << Errors();
  ASSERT_FALSE(saved["busy"].get<bool>());
  ASSERT_EQ(saved["screen"]["runTurns"], 5);
  KillInTheNextTurn(game);
  ASSERT_TRUE(std::filesystem::exists(data_ / "run.json"));
  EXPECT_EQ(testing::RunOf(Continued()), testing::RunOf(saved));
}

// A player who taps again in the very frame the board is free, turn after turn.
TEST_F(KilledGame, ContinuesTheLastTurnOfAPlayerWhoNeverWaits) {
  PipedGame& game = OpenRun("9");
  game.Send("hero health 40");
  for (const std::string& card : testing::QuickTurnCards()) {
    SCOPED_TRACE(card);
    const auto [row, column] = testing::NeighbourOfHero(game.State());
    const std::string place = std::to_string(row) + " " + std::to_string(column);
    game.Send("hero weapon Sword 30");
    game.Send("deal " + place + " " + card);
    game.Send("tap " + place);
    for (Json state = game.State(); state["busy"].get<bool>(); state = game.State()) {
      ASSERT_FALSE(state.is_null()) << Errors();
      game.Send("frames 1");
    }
  }
  ASSERT_EQ(game.State()["screen"]["runTurns"], testing::QuickTurnCards().size());
  // Saved in the frame of the next tap, before it is taken: the card dealt for it included.
  const Json lastFinished = KillInTheNextTurn(game);
  EXPECT_EQ(testing::RunOf(Continued()), testing::RunOf(lastFinished));
}

}  // namespace
}  // namespace torchward
