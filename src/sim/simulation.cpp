/*
 * Plays a batch of runs, in this process or spread over child processes, and gathers their
 * outcomes in a fixed order. Simulate lists the jobs, PlayJobs plays one worker's share and writes
 * it as text, and Simulate reads the texts back. Each line carries its job's index, so it does not
 * matter which worker played it.
 */
#include "sim/simulation.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "content/hero_repository.h"
#include "content/text_case.h"
#include "engine/child_processes.h"
#include "sim/policy.h"
#include "sim/run_player.h"
#include "sim/sim_game.h"

namespace torchward::sim {
namespace {

struct Job {
  std::string hero;
  int run = 0;
};

// Spreads neighbouring numbers far apart (splitmix64), so run seeds share no pattern.
std::uint64_t Mix(std::uint64_t value) {
  value += 0x9e3779b97f4a7c15ULL;
  value = (value ^ (value >> 30U)) * 0xbf58476d1ce4e5b9ULL;
  value = (value ^ (value >> 27U)) * 0x94d049bb133111ebULL;
  return value ^ (value >> 31U);
}

// Worker w plays jobs w, w + workers and so on: of five jobs, worker 0 of two plays 0, 2 and 4,
// and worker 1 plays 1 and 3.
std::string PlayJobs(const SimulationRequest& request, const std::vector<Job>& jobs, int worker,
                     int workers) {
  SimGame game;
  std::ostringstream lines;
  for (std::size_t index = worker; index < jobs.size(); index += workers) {
    const Job& job = jobs[index];
    // The hero is left out of the seed on purpose of equal deals: with seed 1, run 2 is
    // Mix(1000005) for each hero. The policy gets a further mix, so its choices do not replay the
    // deal's numbers.
    const std::uint64_t runSeed = Mix(request.seed * 1'000'003ULL + job.run);
    std::unique_ptr<Policy> policy = MakePolicy(request.policy, Mix(runSeed));
    if (!policy) {
      throw std::invalid_argument("no policy " + request.policy);
    }
    lines << index << '\t' << OutcomeToLine(PlayRun(game, *policy, job.hero, runSeed)) << '\n';
  }
  return lines.str();
}

}  // namespace

std::vector<std::string> CatalogueHeroes() {
  // The lookup sets up a game of its own, so it must not be called while another SimGame exists.
  SimGame game;
  std::vector<std::string> names;
  for (const HeroRecord& hero : HeroRepository::Instance().GetHeroesByPrecedence()) {
    names.push_back(hero->name);
  }
  return names;
}

std::string CatalogueHero(const std::string& name) {
  for (const std::string& hero : CatalogueHeroes()) {
    if (ToLowerInvariant(hero) == ToLowerInvariant(name)) {
      return hero;
    }
  }
  return {};
}

std::vector<RunOutcome> Simulate(const SimulationRequest& request) {
  std::vector<Job> jobs;
  for (const std::string& hero : request.heroes) {
    for (int run = 0; run < request.runsPerHero; ++run) {
      jobs.push_back({hero, run});
    }
  }
  // There are never more workers than jobs, and at least one: with no jobs at all, a single worker
  // plays nothing and the result is empty.
  const int workers = std::max(1, std::min<int>(request.workers, static_cast<int>(jobs.size())));
  std::vector<std::string> texts;
  if (workers == 1) {
    texts.push_back(PlayJobs(request, jobs, 0, 1));
  } else {
    for (const std::optional<std::string>& text : engine::RunInChildProcesses(
             workers, [&](int worker) { return PlayJobs(request, jobs, worker, workers); })) {
      if (!text) {
        throw std::runtime_error("a worker of the simulation failed");
      }
      texts.push_back(*text);
    }
  }
  std::vector<RunOutcome> outcomes(jobs.size());
  for (const std::string& text : texts) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      const std::size_t tab = line.find('\t');
      // Only the first tab splits the line; the index before it picks the slot, and at() throws on
      // one out of range.
      outcomes.at(std::stoul(line.substr(0, tab))) = OutcomeFromLine(line.substr(tab + 1));
    }
  }
  return outcomes;
}

}  // namespace torchward::sim
