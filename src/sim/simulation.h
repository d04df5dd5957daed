#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/run_outcome.h"

namespace torchward::sim {

struct SimulationRequest {
  // Names as the hero catalogue spells them.
  std::vector<std::string> heroes;
  int runsPerHero = 0;
  std::string policy = "greedy";
  std::uint64_t seed = 1;
  // 1 plays every run in this process; more share them among that many child processes.
  int workers = 1;
};

// The heroes of the catalogue in their selection order.
std::vector<std::string> CatalogueHeroes();
// The catalogue's spelling of a hero named in any letter case; empty when there is none.
std::string CatalogueHero(const std::string& name);

// Plays the runs and returns their outcomes, hero by hero in the request's order and run by
// run. Run i of every hero is dealt from the same seed, so heroes meet the same luck; the
// outcomes do not depend on the number of workers. Requires no engine runtime to exist (each
// worker makes its own). Throws std::runtime_error when a worker failed.
std::vector<RunOutcome> Simulate(const SimulationRequest& request);

}  // namespace torchward::sim
