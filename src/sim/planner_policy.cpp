#include "sim/planner_policy.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "board/hero.h"
#include "board/map_manager.h"
#include "profile/coin_manager.h"
#include "sim/board_rewind.h"
#include "sim/move_gains.h"
#include "sim/neighbour_moves.h"
#include "sim/run_player.h"
#include "sim/sim_game.h"

namespace torchward::sim {
namespace {

// The next move counts for a little less than the one sure to be played.
constexpr double kNextMoveWeight = 0.9;
// Each next move that costs the hero less than half its health.
constexpr double kWayOutWorth = 4;

struct Standing {
  bool alive = true;
  int health = 0;
  int damage = 0;
  int coins = 0;
};

Standing StandingOf(SimGame& game) {
  const Hero& hero = game.Manager().GetHero();
  return {.alive = hero.IsAlive() && !game.RunOver(),
          .health = hero.Health,
          .damage = hero.Damage(),
          .coins = CoinManager::Instance().Coins};
}

// The best next move one step ahead, as the greedy player weighs it, and how many next moves
// the hero would survive: a hero with no way out but a deadly fight is as good as dead.
double NextMoves(SimGame& game) {
  const Hero& hero = game.Manager().GetHero();
  double best = -1000;
  int ways = 0;
  for (const NeighbourMove& move : NeighbourMoves(game)) {
    const MoveGains next = GainsOf(hero, *move.card, BetterWeapon(hero, *move.card));
    best = std::max(best, Worth(next));
    ways += next.heroAlive && next.health > -hero.Health / 2 ? 1 : 0;
  }
  return kNextMoveWeight * best + kWayOutWorth * ways;
}

}  // namespace

double PlannerPolicy::TryMove(SimGame& game, const Decision& decision) {
  const Standing before = StandingOf(game);
  game.Runtime().GetRandom().Seed(choices_());
  Carry(game, decision);
  const Standing after = StandingOf(game);
  if (!after.alive) {
    return -10000;
  }
  const double now = 3.0 * (after.health - before.health) + (after.damage - before.damage) +
                     (after.coins - before.coins);
  return now + NextMoves(game);
}

Decision PlannerPolicy::Choose(SimGame& game) {
  const Hero& hero = game.Manager().GetHero();
  std::vector<Decision> choices;
  if (AbilityReady(game)) {
    choices.push_back({.useAbility = true, .step = {}, .takeWeapon = false});
  }
  for (const NeighbourMove& move : NeighbourMoves(game)) {
    choices.push_back(
        {.useAbility = false, .step = move.step, .takeWeapon = BetterWeapon(hero, *move.card)});
  }
  Decision best = choices.empty() ? Decision{} : choices.front();
  double bestWorth = -std::numeric_limits<double>::infinity();
  std::uniform_real_distribution<double> tieBreak(0, 0.01);
  {
    BoardRewind rewind(game);
    for (const Decision& choice : choices) {
      const double worth = TryMove(game, choice) + tieBreak(choices_);
      rewind.Rewind();
      if (worth > bestWorth) {
        bestWorth = worth;
        best = choice;
      }
    }
  }
  return best;
}

}  // namespace torchward::sim
