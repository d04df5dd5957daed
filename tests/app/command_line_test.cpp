/*
 * Checks how the game's command line is parsed: which arguments give options, and which are
 * refused with an error. A parse result holds either a filled options value or an error text, and
 * the tests look at one or the other. Accepted lines are tested one by one, while refused ones sit
 * in a single table that one parameterised test runs through. Several accepted cases are the
 * counterpart of a refused row, so a changed rule usually touches both.
 */
#include "torchward/command_line.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace torchward {
namespace {

CommandLineResult Parse(const std::vector<std::string_view>& arguments) {
  return ParseCommandLine(arguments);
}

TEST(CommandLine, NoArgumentsOpensTheWindowAndRunsUntilClosed) {
  const CommandLineResult result = Parse({});
  // ASSERT rather than EXPECT, because the lines below dereference options; it ends the test here
  // and prints the parser's own error.
  ASSERT_TRUE(result.options) << result.error;
  EXPECT_FALSE(result.options->headless);
  EXPECT_FALSE(result.options->frames);
  EXPECT_FALSE(result.options->quitAfterSeconds);
  EXPECT_FALSE(result.options->screenshotFile);
}

TEST(CommandLine, ReadsEveryOption) {
  const CommandLineResult result = Parse({"--headless", "--data-dir", "/tmp/tw", "--seed",
                                          "18446744073709551615", "--quit-after", "2.5"});
  ASSERT_TRUE(result.options) << result.error;
  const CommandLine& line = *result.options;
  EXPECT_TRUE(line.headless);
  EXPECT_EQ(line.dataDirectory, std::filesystem::path("/tmp/tw"));
  // This is 2^64 - 1, the largest seed that 64 bits hold; the table below has a longer number that
  // must be refused.
  EXPECT_EQ(line.seed, 18446744073709551615u);
  EXPECT_EQ(line.quitAfterSeconds, 2.5);

  // The second line covers the "--name=value" spelling next to the spaced one. It has to be a
  // separate parse: --frames may not stand with --quit-after, nor --screenshot with --headless.
  const CommandLineResult windowed = Parse({"--frames=3", "--screenshot", "shot.png", "--seed=0"});
  ASSERT_TRUE(windowed.options) << windowed.error;
  EXPECT_EQ(windowed.options->frames, 3);
  EXPECT_EQ(windowed.options->screenshotFile, std::filesystem::path("shot.png"));
  EXPECT_EQ(windowed.options->seed, 0u);
  EXPECT_FALSE(windowed.options->headless);
}

TEST(CommandLine, HelpAndVersionWinOverEverythingElse) {
  // Even over a combination that would be refused on its own.
  const CommandLineResult help = Parse({"--headless", "--help"});
  ASSERT_TRUE(help.options) << help.error;
  EXPECT_TRUE(help.options->showHelp);
  // The pair of --frames and --quit-after is refused in the table below, yet --version wins
  // although it comes last.
  const CommandLineResult version = Parse({"--frames", "1", "--quit-after", "1", "--version"});
  ASSERT_TRUE(version.options) << version.error;
  EXPECT_TRUE(version.options->showVersion);
}

// One refused command line and a piece of text its error must contain. Only a fragment is
// compared, so the rest of the message can be reworded freely.
struct BadCase {
  std::vector<std::string_view> arguments;
  std::string errorMentions;

  // GoogleTest finds this by argument-dependent lookup and uses it to show a failing case as its
  // quoted arguments.
  friend void PrintTo(const BadCase& bad, std::ostream* out) {
    for (std::string_view argument : bad.arguments) {
      *out << '"' << argument << "\" ";
    }
  }
};

class CommandLineRefuses : public ::testing::TestWithParam<BadCase> {};

TEST_P(CommandLineRefuses, WithAReasonNamingTheProblem) {
  const CommandLineResult result = ParseCommandLine(GetParam().arguments);
  EXPECT_FALSE(result.options);
  EXPECT_NE(result.error.find(GetParam().errorMentions), std::string::npos) << result.error;
}

// The rows cover unknown words, values missing or out of range, and options that do not go
// together. An option name is not swallowed as a value, so "--data-dir --headless" counts as a
// missing one. "nan" and "inf" are refused although floating-point parsers commonly accept them.
// --headless alone is refused because nothing would end the run, whereas a script supplies its own
// end and so excludes --frames and --quit-after.
INSTANTIATE_TEST_SUITE_P(
    BadArguments, CommandLineRefuses,
    testing::Values(
        BadCase{{"--bogus"}, "--bogus"}, BadCase{{"-h"}, "-h"}, BadCase{{"stray"}, "stray"},
        BadCase{{"--seed"}, "--seed needs a value"}, BadCase{{"--seed", "-1"}, "--seed"},
        BadCase{{"--seed", "12x"}, "12x"}, BadCase{{"--seed", "99999999999999999999"}, "--seed"},
        BadCase{{"--frames", "0"}, "--frames"}, BadCase{{"--frames", "2.5"}, "--frames"},
        BadCase{{"--frames", ""}, "--frames"}, BadCase{{"--quit-after", "-1"}, "--quit-after"},
        BadCase{{"--quit-after", "nan"}, "--quit-after"},
        BadCase{{"--quit-after", "inf"}, "--quit-after"},
        BadCase{{"--data-dir", "--headless"}, "--data-dir needs a value"},
        BadCase{{"--data-dir="}, "--data-dir"}, BadCase{{"--headless=yes"}, "takes no value"},
        BadCase{{"--frames", "5", "--quit-after", "1"}, "together"},
        BadCase{{"--headless"}, "--frames, --quit-after or --script"},
        BadCase{{"--script", "run.txt"}, "--headless"},
        BadCase{{"--headless", "--script"}, "--script needs a value"},
        BadCase{{"--headless", "--script="}, "--script"},
        BadCase{{"--headless", "--script", "-", "--frames", "3"}, "--frames"},
        BadCase{{"--headless", "--script", "-", "--quit-after", "1"}, "--quit-after"},
        BadCase{{"--headless", "--script", "-", "--print-profile"}, "--print-profile"},
        BadCase{{"--headless", "--frames", "1", "--screenshot", "a.png"}, "window"},
        BadCase{{"--print-profile", "--screenshot", "a.png"}, "--print-profile"},
        BadCase{{"--ephemeral", "--frames", "1"}, "--headless"},
        BadCase{{"--headless", "--ephemeral=yes", "--frames", "1"}, "takes no value"}));

// Printing the profile is an exception to the rule that --headless needs --frames, --quit-after or
// --script.
TEST(CommandLine, PrintProfileNeedsNoFrameCount) {
  const CommandLineResult result = Parse({"--headless", "--data-dir", "d", "--print-profile"});
  ASSERT_TRUE(result.options) << result.error;
  EXPECT_TRUE(result.options->printProfile);
}

TEST(CommandLine, AHeadlessScriptNeedsNoFrameCount) {
  // Both "-" and an ordinary path must come through unchanged; the parser keeps "-" as a path like
  // any other.
  for (const std::string_view file : {"-", "scripts/walk.txt"}) {
    const CommandLineResult result = Parse({"--headless", "--seed", "7", "--script", file});
    ASSERT_TRUE(result.options) << result.error;
    EXPECT_EQ(result.options->script, std::filesystem::path(file));
    EXPECT_FALSE(result.options->frames);
    EXPECT_FALSE(result.options->quitAfterSeconds);
  }
  EXPECT_FALSE(Parse({"--headless", "--frames", "3"}).options->script) << "no script unless asked";
}

TEST(CommandLine, AnEphemeralRunIsAskedForOnly) {
  const CommandLineResult asked = Parse({"--headless", "--ephemeral", "--script", "-"});
  ASSERT_TRUE(asked.options) << asked.error;
  EXPECT_TRUE(asked.options->ephemeral);
  // The same line without the flag, so that a default of true would be caught.
  const CommandLineResult plain = Parse({"--headless", "--script", "-"});
  ASSERT_TRUE(plain.options) << plain.error;
  EXPECT_FALSE(plain.options->ephemeral);
}

TEST(CommandLine, UsageListsEveryOption) {
  const std::string usage = CommandLineUsage();
  // The list is kept by hand, value placeholders included: a new option has to be added here to be
  // checked, and a renamed placeholder fails the test.
  for (const char* option : {"--headless", "--data-dir DIR", "--seed N", "--frames N",
                             "--quit-after SECONDS", "--screenshot FILE", "--script FILE|-",
                             "--ephemeral", "--print-profile", "--version", "--help"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(usage.back(), '\n');
}

}  // namespace
}  // namespace torchward
