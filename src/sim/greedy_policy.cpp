/*
 * Picks a move by scoring the immediate gains of each neighbour and keeping the highest, unless
 * the ability is ready and the hero is hurt.
 */
#include "sim/greedy_policy.h"

#include <limits>

#include "board/hero.h"
#include "board/map_manager.h"
#include "sim/move_gains.h"
#include "sim/neighbour_moves.h"
#include "sim/sim_game.h"

namespace torchward::sim {

Decision GreedyPolicy::Choose(SimGame& game) {
  const Hero& hero = game.Manager().GetHero();
  if (AbilityReady(game) && hero.Health < hero.MaxHealth) {
    return {.useAbility = true, .step = {}, .takeWeapon = false};
  }
  Decision best;
  double bestWorth = -std::numeric_limits<double>::infinity();
  std::uniform_real_distribution<double> tieBreak(0, 0.01);
  for (const NeighbourMove& move : NeighbourMoves(game)) {
    const bool take = BetterWeapon(hero, *move.card);
    // Scores move in steps of 0.5 and the random part stays below 0.01, so it only decides between
    // equals.
    const double worth = Worth(GainsOf(hero, *move.card, take)) + tieBreak(choices_);
    if (worth > bestWorth) {
      bestWorth = worth;
      best = {.useAbility = false, .step = move.step, .takeWeapon = take};
    }
  }
  return best;
}

}  // namespace torchward::sim
