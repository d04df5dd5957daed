/*
 * Turns a policy name into a seeded player; the match is exact, and any other name gives null.
 */
#include "sim/greedy_policy.h"
#include "sim/planner_policy.h"
#include "sim/policy.h"

namespace torchward::sim {

std::unique_ptr<Policy> MakePolicy(const std::string& name, std::uint64_t seed) {
  if (name == "greedy") {
    return std::make_unique<GreedyPolicy>(seed);
  }
  if (name == "planner") {
    return std::make_unique<PlannerPolicy>(seed);
  }
  return nullptr;
}

}  // namespace torchward::sim
