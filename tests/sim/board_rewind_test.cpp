#include "sim/board_rewind.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/card.h"
#include "board/hero.h"
#include "board/map_manager.h"
#include "engine/log.h"
#include "profile/coin_manager.h"
#include "profile/user_settings_repository.h"
#include "screens/run/run_keeper_board.h"
#include "sim/neighbour_moves.h"
#include "sim/policy.h"
#include "sim/sim_game.h"

namespace torchward::sim {
namespace {

// The board as a player sees it: what each card holds and shows, the hero and the counters.
// Whether a card breathes is looks only, and a rewound card may have stopped.
RunSnapshot Seen(SimGame& game) {
  RunSnapshot run = CaptureRun(game.Manager(), 0);
  for (CardSnapshot& card : run.cards) {
    card.idle = false;
  }
  return run;
}

class BoardRewindTest : public ::testing::Test {
 protected:
  void SetUp() override { game.StartRun("Knight", 7); }

  engine::LogCapture quiet;
  SimGame game;
};

TEST_F(BoardRewindTest, EveryTriedMoveIsTakenBackWhole) {
  const RunSnapshot before = Seen(game);
  const engine::Random random = game.Runtime().GetRandom();
  const UserData profile = UserSettingsRepository::Instance().UserData;
  const std::int32_t turns = game.Turns();
  {
    BoardRewind rewind(game);
    for (const NeighbourMove& move : NeighbourMoves(game)) {
      // A walk destroys the card it enters.
      const std::string tried = move.card->Name;
      // A hero this weak dies in any fight: the death is taken back too.
      game.Manager().GetHero().Health = 1;
      game.TakeTurn(move.step);
      if (game.WeaponChoiceShown()) {
        game.Press("GrabWeapon");
      }
      game.Settle();
      rewind.Rewind();
      EXPECT_EQ(Seen(game), before) << "after trying the card " << tried;
      EXPECT_EQ(game.Runtime().GetRandom(), random);
      EXPECT_EQ(UserSettingsRepository::Instance().UserData, profile);
      EXPECT_FALSE(MapManager::_busy);
      EXPECT_FALSE(game.RunOver());
    }
  }
  EXPECT_EQ(game.Turns(), turns) << "tries are not turns of the run";
}

TEST_F(BoardRewindTest, ThePlannerLeavesTheBoardAsItFoundIt) {
  const RunSnapshot before = Seen(game);
  const engine::Random random = game.Runtime().GetRandom();
  MakePolicy("planner", 3)->Choose(game);
  EXPECT_EQ(Seen(game), before);
  EXPECT_EQ(game.Runtime().GetRandom(), random);
}

}  // namespace
}  // namespace torchward::sim
