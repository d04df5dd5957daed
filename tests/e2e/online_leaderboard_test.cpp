// A new player's game as shipped: `torchward --headless` on a fresh data directory signs in to
// the backend inside the game, banks a run's coins, and finds them on the rookie board. The
// backend answers from a thread of its own in real time, so the script is fed a line at a
// time and each step is awaited by reading the state again.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "support/piped_game.h"
#include "support/run_program.h"
#include "support/temporary_directory.h"

namespace torchward {
namespace {

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

// How long the backend may take to answer a step, in real time.
constexpr std::chrono::seconds kPatience{20};

// Runs `step` and reads the state until `done` holds of it, in real time; the last state.
Json Await(testing::PipedGame& game, const std::filesystem::path& errors, const std::string& what,
           const std::vector<std::string>& step, const std::function<bool(const Json&)>& done) {
  const auto deadline = Clock::now() + kPatience;
  Json state;
  do {
    for (const std::string& line : step) {
      game.Send(line);
    }
    state = game.State();
    if (state.is_null()) {
      ADD_FAILURE() << "no state while waiting for " << what << "\n" << testing::ReadFile(errors);
      return state;
    }
    if (done(state)) {
      return state;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (Clock::now() < deadline);
  ADD_FAILURE() << "never " << what << "; last state: " << state.dump() << "\n"
                << testing::ReadFile(errors);
  return state;
}

bool Logged(const Json& state, const std::string& line) {
  for (const Json& each : state["log"]) {
    if (each == line) {
      return true;
    }
  }
  return false;
}

class OnlineLeaderboard : public ::testing::Test {
 protected:
  OnlineLeaderboard() {
    // A write to a game that died must fail, not end this test.
    signal(SIGPIPE, SIG_IGN);
  }
  Json Await(const std::string& what, const std::vector<std::string>& step,
             const std::function<bool(const Json&)>& done) {
    return torchward::Await(game, errors, what, step, done);
  }

  testing::TemporaryDirectory folder;
  std::filesystem::path errors = folder.Path() / "stderr.txt";
  testing::PipedGame game{folder.Path() / "data", errors};
};

TEST_F(OnlineLeaderboard, ANewPlayersRunShowsOnTheRookieBoard) {
  game.Send("profile language 1");
  game.Send("profile tutorialDone true");
  game.Send("frames 1");
  // Signed in once a board answers; the first opening may come before the sign-in.
  Await("a board answered", {"press CloseStatistics", "press OpenStatistics", "wait 0.2"},
        [](const Json& state) { return Logged(state, "Received the following Leaderboard:"); });
  game.Send("press CloseStatistics");

  game.Send("press PlayGame");
  game.Send("frames 2");
  game.Send("runcoins 120");
  game.Send("press GiveUp");
  game.Send("press StartDie");
  Await("on the game-over screen", {"wait 0.5"},
        [](const Json& state) { return state["scene"] == "GameOver"; });
  game.Send("press GoToMenu");
  game.Send("frames 2");

  // Each opening empties the list and asks again; its answer is awaited before the next, which
  // would drop it as stale. The run's statistic may land after the first answers.
  Json menu;
  const auto deadline = Clock::now() + kPatience;
  do {
    game.Send("press CloseStatistics");
    game.Send("press OpenStatistics");
    menu = Await("the rookie board's answer", {"wait 0.2"}, [](const Json& state) {
      return Logged(state, "Received the following Leaderboard:");
    });
  } while (menu["screen"]["leaderboard"]["rows"].empty() && Clock::now() < deadline &&
           !HasFailure());
  ASSERT_EQ(menu["scene"], "Menu");
  const Json board = menu["screen"]["leaderboard"];
  EXPECT_EQ(board["shown"], true);
  ASSERT_EQ(board["rows"].size(), 1u) << board.dump();
  EXPECT_EQ(board["rows"][0]["pos"], "1") << "the only player of a fresh backend";
  EXPECT_EQ(board["rows"][0]["coins"], "120");
  EXPECT_EQ(board["rows"][0]["gems"], "n/a");
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "data" / "backend.sqlite"))
      << "the backend inside the game keeps its file in the data directory";
}

}  // namespace
}  // namespace torchward
