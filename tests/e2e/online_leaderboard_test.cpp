// A new player's game as shipped: `torchward --headless` on a fresh data directory signs in to
// the backend inside the game, banks a run's coins, and finds them on the rookie board. The
// backend answers from a thread of its own in real time, so the script is fed a line at a
// time and each step is awaited by reading the state again.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "e2e/online_game_steps.h"
#include "support/piped_game.h"
#include "support/temporary_directory.h"

namespace torchward {
namespace {

using Json = nlohmann::json;

class OnlineLeaderboard : public ::testing::Test {
 protected:
  OnlineLeaderboard() {
    // A write to a game that died must fail, not end this test.
    signal(SIGPIPE, SIG_IGN);
  }
  Json Await(const std::string& what, const std::vector<std::string>& step,
             const std::function<bool(const Json&)>& done) {
    return testing::Await(game, errors, what, step, done);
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
        [](const Json& state) {
          return testing::Logged(state, "Received the following Leaderboard:");
        });
  game.Send("press CloseStatistics");

  testing::PlayARunToTheMenu(game, errors, 120);
  const Json menu = testing::RookieBoardWithRows(game, errors);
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
