#pragma once

// A headless driver on the fixture's runtime, fed script lines as a script would feed them,
// with the state lines it printed at hand as JSON.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>

#include "driver/headless_driver.h"
#include "driver/script_command.h"
#include "online/playfab_login.h"
#include "screens/game_over/game_over_scene.h"
#include "screens/menu/menu_scene.h"
#include "screens/run/game_scene.h"
#include "support/game_fixture.h"

namespace torchward::testing {

// For one test: the recording backend signed in and the account's copy reconciled, so that a
// currency move or a post goes at once; forgotten when the test ends, however it ends.
class SignedInAndReconciled {
 public:
  explicit SignedInAndReconciled(RecordingClientApi& api) {
    api.loggedIn = true;
    PlayFabLogin::reconciledPlayFabId = "TEST-PLAYER";
  }
  ~SignedInAndReconciled() { PlayFabLogin::ResetSharedValues(); }
  SignedInAndReconciled(const SignedInAndReconciled&) = delete;
  SignedInAndReconciled& operator=(const SignedInAndReconciled&) = delete;
};

class DriverFixture : public ::testing::Test {
 protected:
  // Reads and runs one line; a line that does not read fails the test. DriverError passes.
  void Run(std::string_view line) {
    const ParsedLine parsed = ParseScriptCommand(line);
    ASSERT_EQ(parsed.error, "") << line;
    ASSERT_TRUE(parsed.command) << line;
    driver.Run(*parsed.command);
  }
  // Runs "state" and returns what it printed.
  nlohmann::json State() {
    out.str("");
    driver.Run(PrintState{});
    const std::string line = out.str();
    EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line: " << line;
    return nlohmann::json::parse(line);
  }
  std::int64_t FrameCount() { return game.runtime.GetTime().FrameCount(); }
  // A run begun on "Game" with the tutorial done, one frame in.
  void StartRun() {
    RegisterRunScenes();
    Run("profile tutorialDone true");
    Run("scene Game");
    Run("frames 1");
    ASSERT_EQ(State()["scene"], "Game");
  }
  // The screens a run passes through: the menu, the run and the game-over screen.
  void RegisterRunScenes() {
    game.runtime.Scenes().Register("Menu", BuildMenuScene);
    game.runtime.Scenes().Register("Game", BuildGameScene);
    game.runtime.Scenes().Register("GameOver", BuildGameOverScene);
  }

  GameFixture game;
  std::ostringstream out;
  HeadlessDriver driver{game.runtime, out};
};

}  // namespace torchward::testing
