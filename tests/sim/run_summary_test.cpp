/*
 * Checks the way from single run outcomes to the figures of each hero, then the JSON made of those
 * figures and the text line that stores one outcome. The outcomes are written out by hand, so no
 * game is started and each expected number can be worked out on paper.
 */
#include "sim/run_summary.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "sim/run_outcome.h"

namespace torchward::sim {
namespace {

TEST(RunSummary, QuartilesLieBetweenRanks) {
  struct Case {
    std::vector<double> values;
    Quartiles expected;
  };
  // Four values sort to 1, 2, 3, 4, and the lower quartile lies at rank 0.25 * 3 = 0.75, which
  // gives 1 + 0.75 = 1.75. The shuffled input shows that the caller need not sort.
  const std::vector<Case> cases = {
      {{7}, {7, 7, 7}},
      {{1, 2, 3, 4, 5}, {2, 3, 4}},
      {{4, 1, 3, 2}, {1.75, 2.5, 3.25}},
      {{10, 10, 30, 30}, {10, 20, 30}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QuartilesOf(c.values), c.expected) << c.values.size() << " values";
  }
  EXPECT_THROW(QuartilesOf({}), std::invalid_argument);
}

TEST(RunSummary, EachHeroHasItsFiguresAndEndingsMostFrequentFirst) {
  const std::vector<RunOutcome> outcomes = {
      {.hero = "Knight", .turns = 10, .coins = 40, .tier = 0, .endedBy = "Goblin"},
      {.hero = "Rogue", .turns = 50, .coins = 250, .tier = 2, .endedBy = "gave up"},
      {.hero = "Knight", .turns = 30, .coins = 120, .tier = 1, .endedBy = "Snaky"},
      {.hero = "Knight", .turns = 20, .coins = 90, .tier = 0, .endedBy = "Snaky"},
  };
  const std::vector<HeroSummary> summaries = Summarize(outcomes);
  ASSERT_EQ(summaries.size(), 2U);
  const HeroSummary& knight = summaries[0];
  EXPECT_EQ(knight.hero, "Knight");
  EXPECT_EQ(knight.runs, 3U);
  // Turns 10, 30 and 20 sort to 10, 20, 30; the quartiles fall halfway between neighbours, at 15
  // and 25.
  EXPECT_EQ(knight.turns, (Quartiles{15, 20, 25}));
  EXPECT_EQ(knight.coins.median, 90);
  // Of tiers 0, 1 and 0, one is above zero.
  EXPECT_DOUBLE_EQ(knight.pastTierZero, 1.0 / 3);
  // Snaky leads by count, although Goblin comes first in the input.
  const std::vector<std::pair<std::string, std::size_t>> endings = {{"Snaky", 2}, {"Goblin", 1}};
  EXPECT_EQ(knight.endings, endings);
  EXPECT_EQ(summaries[1].hero, "Rogue");
  EXPECT_DOUBLE_EQ(summaries[1].pastTierZero, 1);

  const nlohmann::json json = nlohmann::json::parse(SummaryJson(summaries, "greedy"));
  EXPECT_EQ(json["policy"], "greedy");
  EXPECT_EQ(json["heroes"][0]["turns"]["median"], 20);
  EXPECT_EQ(json["heroes"][0]["endedBy"]["Snaky"], 2);
  EXPECT_EQ(json["heroes"][1]["endedBy"]["gave up"], 1);
}

TEST(RunOutcome, ALineReadsBackAsTheSameOutcome) {
  // Both names contain spaces, which must not be taken for the end of a field.
  const RunOutcome outcome{
      .hero = "Bloody Clown", .turns = 71, .coins = 305, .tier = 3, .endedBy = "Tree eyed demon"};
  EXPECT_EQ(OutcomeFromLine(OutcomeToLine(outcome)), outcome);
  EXPECT_THROW(OutcomeFromLine("12\t3"), std::invalid_argument);
}

}  // namespace
}  // namespace torchward::sim
