/*
 * Turns the simulator's arguments into a SimCommandLine, or into one error message, and supplies
 * the usage text. The parser walks the arguments once from left to right and stops at the first
 * problem; Whole does the strict number reading for it. Options that must be present are checked
 * only after the walk, so their order does not matter.
 */
#include "torchward_sim/sim_command_line.h"

#include <charconv>
#include <limits>

namespace torchward {
namespace {

// Accepts text only if all of it is one number that fits the type and is not below least. "12x"
// fails because reading stops at the x, "" because it has no digits, and "+5" because from_chars
// takes no plus sign.
template <class Number>
std::optional<Number> Whole(std::string_view text, Number least) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < least) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

SimCommandLineResult ParseSimCommandLine(const std::vector<std::string_view>& arguments) {
  SimCommandLine options;
  bool runsGiven = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "--help") {
      // Returns at once, so help works without the required options and whatever follows it is not
      // read. A mistake before it is still reported instead.
      options.showHelp = true;
      return {options, {}};
    }
    if (argument == "--json") {
      options.json = true;
      continue;
    }
    // The options without a value are handled above, so whatever gets here needs a next argument.
    // An unknown word in last place ends here too, hence the two-part message.
    if (i + 1 >= arguments.size()) {
      return {std::nullopt, std::string(argument) + ": unknown, or missing its value"};
    }
    const std::string_view value = arguments[++i];
    if (argument == "--runs") {
      const std::optional<int> runs = Whole<int>(value, 1);
      if (!runs) {
        return {std::nullopt, "--runs takes a whole number of at least 1"};
      }
      // A repeated option overwrites the earlier value, so --runs 5 --runs 9 plays 9.
      options.runs = *runs;
      runsGiven = true;
    } else if (argument == "--hero") {
      options.hero = std::string(value);
    } else if (argument == "--policy") {
      if (value != "greedy" && value != "planner") {
        return {std::nullopt, "--policy is greedy or planner"};
      }
      options.policy = std::string(value);
    } else if (argument == "--seed") {
      const std::optional<std::uint64_t> seed = Whole<std::uint64_t>(value, 0);
      if (!seed) {
        return {std::nullopt, "--seed takes a whole number"};
      }
      options.seed = *seed;
    } else if (argument == "--workers") {
      const std::optional<int> workers = Whole<int>(value, 1);
      if (!workers) {
        return {std::nullopt, "--workers takes a whole number of at least 1"};
      }
      options.workers = *workers;
    } else {
      return {std::nullopt, std::string(argument) + ": unknown"};
    }
  }
  if (!runsGiven || options.hero.empty()) {
    return {std::nullopt, "--runs and --hero are needed"};
  }
  return {options, {}};
}

std::string SimUsage() {
  return "usage: torchward-sim --runs N --hero NAME|all [--policy greedy|planner] [--seed S]\n"
         "                     [--json] [--workers W] [--help]\n"
         "Plays N whole runs of each hero headless on the game's rules and prints, per hero, the\n"
         "quartiles of turns, coins and tier reached and what ended the runs. Writes no file.\n";
}

}  // namespace torchward
