/*
 * Checks the simulator's own command line: the options it reads, the defaults it fills in and the
 * lines it refuses. --runs and --hero are required, and the rest may be left out.
 */
#include "torchward_sim/sim_command_line.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace torchward {
namespace {

TEST(SimCommandLine, ReadsEveryOption) {
  // Policy, seed, JSON and workers all differ from their defaults in the next test, so an option
  // that was read but dropped would show.
  const SimCommandLineResult parsed =
      ParseSimCommandLine({"--runs", "500", "--hero", "Ducky Duck", "--policy", "planner", "--seed",
                           "42", "--json", "--workers", "2"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(parsed.options->runs, 500);
  EXPECT_EQ(parsed.options->hero, "Ducky Duck");
  EXPECT_EQ(parsed.options->policy, "planner");
  EXPECT_EQ(parsed.options->seed, 42U);
  EXPECT_TRUE(parsed.options->json);
  EXPECT_EQ(parsed.options->workers, 2);
}

TEST(SimCommandLine, DefaultsToTheGreedyPlayerOnSeedOne) {
  const SimCommandLineResult parsed = ParseSimCommandLine({"--hero", "all", "--runs", "1"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(parsed.options->policy, "greedy");
  EXPECT_EQ(parsed.options->seed, 1U);
  EXPECT_FALSE(parsed.options->json);
  // Workers stays empty rather than getting a number, so a caller can tell that none was asked
  // for.
  EXPECT_FALSE(parsed.options->workers);
}

TEST(SimCommandLine, RefusesWhatItCannotPlay) {
  // The first three lines lack a required option; the later ones each spoil one value, add an
  // unknown option or leave --hero without its name.
  const std::vector<std::vector<std::string_view>> refused = {
      {},
      {"--runs", "10"},
      {"--hero", "Knight"},
      {"--runs", "0", "--hero", "Knight"},
      {"--runs", "ten", "--hero", "Knight"},
      {"--runs", "10", "--hero", "Knight", "--policy", "random"},
      {"--runs", "10", "--hero", "Knight", "--seed", "-1"},
      {"--runs", "10", "--hero", "Knight", "--workers", "0"},
      {"--runs", "10", "--hero", "Knight", "--colour"},
      {"--runs", "10", "--hero"},
  };
  for (const std::vector<std::string_view>& arguments : refused) {
    const SimCommandLineResult parsed = ParseSimCommandLine(arguments);
    EXPECT_FALSE(parsed.options) << arguments.size() << " arguments";
    EXPECT_FALSE(parsed.error.empty());
  }
  // Help is accepted alone, without the otherwise required options.
  EXPECT_TRUE(ParseSimCommandLine({"--help"}).options->showHelp);
}

}  // namespace
}  // namespace torchward
