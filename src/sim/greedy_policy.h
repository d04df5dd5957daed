#pragma once

#include <cstdint>
#include <random>

#include "sim/policy.h"

namespace torchward::sim {

// A simple player who looks one step ahead: it uses the ability whenever it is ready and the
// hero is hurt, takes a weapon only when it hits harder than the one in hand, and otherwise
// takes the neighbour whose immediate outcome it likes best (a random one among equals).
class GreedyPolicy : public Policy {
 public:
  explicit GreedyPolicy(std::uint64_t seed) : choices_(seed) {}
  Decision Choose(SimGame& game) override;

 private:
  std::mt19937_64 choices_;
};

}  // namespace torchward::sim
