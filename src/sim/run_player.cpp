/*
 * Plays a run by asking the policy for a decision and carrying it out, until the run is over or
 * the turn limit is reached.
 */
#include "sim/run_player.h"

#include "sim/policy.h"
#include "sim/sim_game.h"

namespace torchward::sim {

void Carry(SimGame& game, const Decision& decision) {
  if (decision.useAbility) {
    game.UseAbility();
  } else {
    game.TakeTurn(decision.step);
    if (game.WeaponChoiceShown()) {
      game.Press(decision.takeWeapon ? "GrabWeapon" : "NoGrabbingWeapon");
    }
  }
  game.Settle();
}

RunOutcome PlayRun(SimGame& game, Policy& policy, const std::string& hero, std::uint64_t seed) {
  game.StartRun(hero, seed);
  while (!game.RunOver()) {
    if (game.Turns() >= kTurnsBeforeGivingUp) {
      // A run given up still goes through FinishRun, so it yields an outcome too.
      game.GiveUp();
      break;
    }
    Carry(game, policy.Choose(game));
  }
  return game.FinishRun();
}

}  // namespace torchward::sim
