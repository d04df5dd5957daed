/*
 * Holds the greedy and the planner policy to the same rules of play. Two of the parameterized
 * cases deal the cards around the hero and check a single decision, and the third lets a policy
 * play whole runs through PlayRun. The last test lets no policy play: it gives a run up at once
 * and checks the outcome.
 */
#include "sim/policy.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/card.h"
#include "board/enemy.h"
#include "board/hero.h"
#include "board/map_manager.h"
#include "board/weapon.h"
#include "engine/log.h"
#include "sim/neighbour_moves.h"
#include "sim/run_outcome.h"
#include "sim/run_player.h"
#include "sim/sim_game.h"

namespace torchward::sim {
namespace {

// A run whose hero stands in the middle of the board, its four neighbours dealt by the test.
class PolicyTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { game.StartRun("Knight", 11); }

  Card& At(BoardPosition step) { return *game.Neighbour(step); }

  void PutEnemy(BoardPosition step, int health) {
    Card& card = At(step);
    card.ResetCard();
    auto enemy = std::make_unique<Enemy>();
    enemy->Init(health, 0, "Goblin", "", "Goblin", card);
    card.Init(std::move(enemy));
  }
  void PutWeapon(BoardPosition step, int damage) {
    Card& card = At(step);
    card.ResetCard();
    auto weapon = std::make_unique<Weapon>();
    weapon->Init(damage, "Axe", "", "", "", card);
    card.Init(std::move(weapon));
  }
  void PutEmpty(BoardPosition step) { At(step).ResetCard(); }

  // A new policy with a fixed seed for each choice, so nothing is carried over from an earlier
  // one.
  Decision Choose() { return MakePolicy(GetParam(), 1)->Choose(game); }

  engine::LogCapture quiet;
  SimGame game;
  Hero& hero() { return game.Manager().GetHero(); }
  // The first coordinate counts down the board and the second across it, hence -1 in the first for
  // up.
  const BoardPosition up{-1, 0};
  const BoardPosition down{1, 0};
  const BoardPosition left{0, -1};
  const BoardPosition right{0, 1};
};

TEST_P(PolicyTest, NeverFightsToItsDeathWhenAnotherWayIsOpen) {
  hero().RemoveWeapon();
  // Unarmed with 3 health, the hero would die against any of the three enemies of 6, which leaves
  // right as the one way to survive.
  hero().Health = 3;
  PutEnemy(up, 6);
  PutEnemy(down, 6);
  PutEnemy(left, 6);
  PutEmpty(right);
  const Decision decision = Choose();
  EXPECT_FALSE(decision.useAbility);
  EXPECT_EQ(decision.step, right);
}

TEST_P(PolicyTest, TakesAWeaponOnlyWhenItHitsHarder) {
  PutWeapon(up, hero().Damage() + 4);
  PutWeapon(down, hero().Damage());
  const std::vector<NeighbourMove> moves = NeighbourMoves(game);
  // Four moves confirm that the hero has a card on every side; counted before left and right are
  // emptied.
  ASSERT_EQ(moves.size(), 4U);
  PutEmpty(left);
  PutEmpty(right);
  const Decision decision = Choose();
  EXPECT_FALSE(decision.useAbility);
  // A weapon no better than the one in hand, or none, is walked over.
  EXPECT_EQ(decision.takeWeapon, decision.step == up)
      << "step " << decision.step.x << "," << decision.step.y;
}

TEST_P(PolicyTest, PlaysWholeRunsToTheirEnd) {
  // One policy plays both seeds on the same game, so each run must start cleanly over the one
  // before it, the run from SetUp included.
  std::unique_ptr<Policy> policy = MakePolicy(GetParam(), 2);
  for (const std::uint64_t seed : {3U, 4U}) {
    const RunOutcome outcome = PlayRun(game, *policy, "Ducky Duck", seed);
    EXPECT_TRUE(game.RunOver());
    EXPECT_EQ(outcome.hero, "Ducky Duck");
    EXPECT_GT(outcome.turns, 0);
    // A run that was given up is over too, so RunOver alone would not show that it was played out.
    EXPECT_NE(outcome.endedBy, "gave up");
  }
}

// The names go to MakePolicy through GetParam, and each TEST_P above runs once for either.
INSTANTIATE_TEST_SUITE_P(BothPlayers, PolicyTest, ::testing::Values("greedy", "planner"));

TEST(SimGame, AGivenUpRunEndsAsGivenUpWithItsCoins) {
  engine::LogCapture quiet;
  SimGame game;
  game.StartRun("Knight", 5);
  game.GiveUp();
  const RunOutcome outcome = game.FinishRun();
  EXPECT_EQ(outcome.endedBy, "gave up");
  EXPECT_EQ(outcome.turns, 0);
  EXPECT_EQ(outcome.coins, 0);
  // An unknown name yields an empty pointer, not an exception.
  EXPECT_FALSE(MakePolicy("random", 1)) << "no such player";
}

}  // namespace
}  // namespace torchward::sim
