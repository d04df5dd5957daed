#pragma once

#include <cstdint>
#include <random>

#include "sim/policy.h"

namespace torchward::sim {

struct NeighbourMove;

// A player who looks two moves ahead. It plays each move it may make now (each neighbour, and
// the ability when it is ready) on the live board with the game's own rules, the whole turn
// through (loot, reactions, the new card dealt), then takes it back; from where each leaves
// the hero it weighs the best next move one step ahead, and plays the first move of the best
// pair. The tries draw from a random source of their own, so they never learn what the run's
// own source will deal.
class PlannerPolicy : public Policy {
 public:
  explicit PlannerPolicy(std::uint64_t seed) : choices_(seed) {}
  Decision Choose(SimGame& game) override;

 private:
  // How good the board is after a tried move, next move included.
  double TryMove(SimGame& game, const Decision& decision);

  std::mt19937_64 choices_;
};

}  // namespace torchward::sim
