/*
 * Runs whole simulations and checks what must hold for any batch: the outcomes depend on the
 * request's seed and not on the number of workers, runs of one hero vary, and no file is created
 * or written on the way. Hero names are checked against the catalogue last.
 */
#include "sim/simulation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "engine/log.h"
#include "engine/system_files.h"
#include "engine/system_process.h"

namespace torchward::sim {
namespace {

// Two heroes with three runs each make six outcomes; only the number of workers differs between
// callers.
SimulationRequest Request(int workers) {
  return {.heroes = {"Knight", "Ducky Duck"},
          .runsPerHero = 3,
          .policy = "greedy",
          .seed = 5,
          .workers = workers};
}

TEST(Simulation, WorkersShareTheRunsWithoutChangingThem) {
  engine::LogCapture quiet;
  const std::vector<RunOutcome> alone = Simulate(Request(1));
  ASSERT_EQ(alone.size(), 6U);
  // Vectors compare element by element, so the order of the outcomes must not depend on which
  // worker finishes first.
  EXPECT_EQ(Simulate(Request(3)), alone);
  std::set<std::string> heroes;
  for (const RunOutcome& outcome : alone) {
    heroes.insert(outcome.hero);
    EXPECT_GT(outcome.turns, 0);
    EXPECT_FALSE(outcome.endedBy.empty());
  }
  EXPECT_EQ(heroes, (std::set<std::string>{"Knight", "Ducky Duck"}));
}

TEST(Simulation, RunsOfOneHeroDifferFromSeedToSeed) {
  engine::LogCapture quiet;
  SimulationRequest request = Request(1);
  request.runsPerHero = 8;
  std::set<std::pair<int, int>> seen;
  for (const RunOutcome& outcome : Simulate(request)) {
    seen.insert({outcome.turns, outcome.coins});
  }
  // Two runs may happen to match in turns and coins, so five different pairs out of eight are
  // enough.
  EXPECT_GT(seen.size(), 4U);
}

// Every file the game makes or writes into, on its way to the operating system.
class FileMakings : public engine::FileCallInterceptor {
 public:
  std::error_code Intercept(const engine::FileCallEvent& event) override {
    if (event.call == engine::FileCall::kCreate || event.call == engine::FileCall::kWrite) {
      made.push_back(event.path);
    }
    // An empty error lets the call go ahead; this only records.
    return {};
  }
  std::vector<std::filesystem::path> made;
};

TEST(Simulation, NothingIsWrittenToDisk) {
  engine::LogCapture quiet;
  FileMakings files;
  engine::FileCallInterceptor* before = engine::ReplaceFileCallInterceptorForTesting(&files);
  Simulate(Request(1));
  // Put back before the checks, because files dies with this test and must not stay installed.
  engine::ReplaceFileCallInterceptorForTesting(before);
  // The message is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(files.made.empty()) << files.made.front();
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("torchward-sim-" + std::to_string(engine::CurrentProcessId()) + "-in-memory");
  EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(Simulation, HeroesAreNamedAsTheCatalogueSpellsThem) {
  // Case is ignored in the lookup and the catalogue's own spelling comes back; an unknown name
  // gives an empty string.
  EXPECT_EQ(CatalogueHero("ducky duck"), "Ducky Duck");
  EXPECT_EQ(CatalogueHero("Nobody"), "");
  const std::vector<std::string> heroes = CatalogueHeroes();
  ASSERT_FALSE(heroes.empty());
  EXPECT_EQ(heroes.front(), "Knight");
}

}  // namespace
}  // namespace torchward::sim
