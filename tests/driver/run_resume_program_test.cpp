// The game killed in the middle of a run, as a phone kills it in the background: the real
// program plays a script fed through a pipe, is killed with SIGKILL in the middle of a turn,
// and the run it saved at the end of the turn before is continued in a fresh game on its data
// directory. (The menu's continue button is not there yet: the fresh game is this test's own,
// and continues through ContinueSavedRun as that button will.)
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "driver/headless_driver.h"
#include "driver/run_resume_support.h"
#include "driver/script_command.h"
#include "screens/game_over_scene.h"
#include "screens/game_scene.h"
#include "screens/menu_scene.h"
#include "screens/run_keeper.h"
#include "support/game_fixture.h"
#include "support/piped_game.h"

namespace torchward {
namespace {

using Json = nlohmann::json;
using testing::PipedGame;

TEST(KilledGame, ContinuesTheRunSavedAtTheEndOfTheLastTurn) {
  // A write to the game after it died must fail, not end this test.
  signal(SIGPIPE, SIG_IGN);
  testing::TemporaryDirectory folder;
  const std::filesystem::path data = folder.Path() / "data";
  Json saved;
  {
    PipedGame game(data, folder.Path() / "stderr.txt", {"--seed", "4"});
    for (const char* line : {"profile tutorialDone true", "scene Game", "frames 3"}) {
      game.Send(line);
    }
    for (const std::string& line : testing::SomeTurns()) {
      game.Send(line);
    }
    saved = game.State();
    ASSERT_FALSE(saved.is_null()) << testing::ReadBytes(folder.Path() / "stderr.txt").value_or("");
    ASSERT_FALSE(saved["busy"].get<bool>());
    ASSERT_EQ(saved["screen"]["runTurns"], 5);
    // The next turn is under way when the game is killed: a walk, its card sliding in.
    const auto [row, column] = testing::NeighbourOfHero(saved);
    const std::string place = std::to_string(row) + " " + std::to_string(column);
    game.Send("deal " + place + " empty");
    game.Send("tap " + place);
    game.Send("frames 20");
    const Json midTurn = game.State();
    ASSERT_TRUE(midTurn["busy"].get<bool>());
    ASSERT_NE(testing::RunOf(midTurn)["cards"], testing::RunOf(saved)["cards"]);
    const int status = game.Kill();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  }
  ASSERT_TRUE(std::filesystem::exists(data / "run.json"));

  testing::GameFixture fresh;
  for (const auto& file : std::filesystem::directory_iterator(data)) {
    std::filesystem::copy(file.path(), fresh.dataDir.Path() / file.path().filename());
  }
  fresh.runtime.Scenes().Register("Menu", BuildMenuScene);
  fresh.runtime.Scenes().Register("Game", BuildGameScene);
  fresh.runtime.Scenes().Register("GameOver", BuildGameOverScene);
  ASSERT_TRUE(SavedRunExists());
  ContinueSavedRun(fresh.runtime);
  fresh.runtime.StepFrames(3);
  std::ostringstream out;
  HeadlessDriver(fresh.runtime, out).Run(PrintState{});
  const Json restored = Json::parse(out.str());
  EXPECT_EQ(testing::RunOf(restored), testing::RunOf(saved));
}

}  // namespace
}  // namespace torchward
