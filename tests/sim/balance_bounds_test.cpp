// The shipped content keeps runs long enough to meet the dungeon. Played on the real run screen
// by the simulator's bots with fixed seeds: a simple greedy player lives at least 30 moves with
// every hero and a quarter of its runs climb past tier 0, a player who plans two moves ahead
// lives 60 to 150 moves, and no hero's median run is more than 1.3 times another's. A content
// change that breaks one of these fails here.
//
// A debug build affords a few dozen runs per hero, whose medians wander by several moves from
// sample to sample, so each median is held to its bound give or take twice its standard error
// (estimated from the runs' own spread). Only a clear break fails; the README's table of a
// thousand runs per hero is the close look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/log.h"
#include "sim/run_summary.h"
#include "sim/simulation.h"

namespace torchward::sim {
namespace {

constexpr double kLongestToShortest = 1.3;

std::vector<HeroSummary> Play(const std::string& policy, int runs) {
  engine::LogCapture quiet;
  return Summarize(Simulate({.heroes = CatalogueHeroes(),
                             .runsPerHero = runs,
                             .policy = policy,
                             .seed = 1,
                             .workers = 1}));
}

// Twice the standard error of a hero's median turns: a normal spread's median varies by
// 1.25 sigma / sqrt(n), and the quartiles of a normal spread lie 1.35 sigma apart.
double Allowance(const HeroSummary& hero) {
  const double sigma = (hero.turns.upper - hero.turns.lower) / 1.349;
  return 2 * 1.2533 * sigma / std::sqrt(static_cast<double>(hero.runs));
}

// The longest median against the shortest, each moved by its allowance towards the other.
double NarrowestSpread(const std::vector<HeroSummary>& heroes) {
  double longest = 0;
  double shortest = 1e9;
  for (const HeroSummary& hero : heroes) {
    longest = std::max(longest, hero.turns.median - Allowance(hero));
    shortest = std::min(shortest, hero.turns.median + Allowance(hero));
  }
  return longest / shortest;
}

TEST(BalanceBounds, AGreedyPlayerLivesLongEnoughWithEveryHero) {
  const std::vector<HeroSummary> heroes = Play("greedy", 50);
  ASSERT_EQ(heroes.size(), CatalogueHeroes().size());
  const std::string table = SummaryTable(heroes, "greedy");
  for (const HeroSummary& hero : heroes) {
    EXPECT_GE(hero.turns.median + Allowance(hero), 30) << hero.hero << "\n" << table;
    EXPECT_GE(hero.pastTierZero, 0.25) << hero.hero << "\n" << table;
  }
  EXPECT_LE(NarrowestSpread(heroes), kLongestToShortest) << table;
}

TEST(BalanceBounds, APlanningPlayerLivesSixtyToAHundredAndFiftyMoves) {
  const std::vector<HeroSummary> heroes = Play("planner", 12);
  ASSERT_EQ(heroes.size(), CatalogueHeroes().size());
  const std::string table = SummaryTable(heroes, "planner");
  for (const HeroSummary& hero : heroes) {
    EXPECT_GE(hero.turns.median + Allowance(hero), 60) << hero.hero << "\n" << table;
    EXPECT_LE(hero.turns.median - Allowance(hero), 150) << hero.hero << "\n" << table;
  }
  EXPECT_LE(NarrowestSpread(heroes), kLongestToShortest) << table;
}

}  // namespace
}  // namespace torchward::sim
