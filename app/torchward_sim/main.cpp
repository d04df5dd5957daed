// The balance simulator: plays whole runs headless with a bot and prints their figures.
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "engine/child_processes.h"
#include "engine/log.h"
#include "sim/run_summary.h"
#include "sim/simulation.h"
#include "torchward_sim/sim_command_line.h"

// Exits with 0 after printing figures or help, 1 when the simulation throws or the output cannot
// be written, and 2 when the command line or the hero's name is wrong.
int main(int argc, char** argv) {
  using namespace torchward;
  // Skips the program's name. With argc 0 nothing is skipped, since starting at argv + 1 would put
  // the start of the range past its end. The views point into argv, which lasts as long as main.
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const SimCommandLineResult parsed = ParseSimCommandLine(arguments);
  if (!parsed.options) {
    std::fprintf(stderr, "torchward-sim: %s\n\n%s", parsed.error.c_str(), SimUsage().c_str());
    return 2;
  }
  const SimCommandLine& options = *parsed.options;
  // Must come before the hero is looked up: a help request is accepted without --runs or --hero,
  // so the other options may still hold their defaults.
  if (options.showHelp) {
    std::fputs(SimUsage().c_str(), stdout);
    return 0;
  }
  try {
    // The game's own log would drown the table; only its errors (a content fault) are shown.
    engine::Log::SetSink([](engine::LogLevel level, std::string_view text) {
      if (level == engine::LogLevel::kError) {
        // A string_view need not end in a null character, so its length is passed as the
        // precision.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
      }
    });
    sim::SimulationRequest request{.heroes = {},
                                   .runsPerHero = options.runs,
                                   .policy = options.policy,
                                   .seed = options.seed,
                                   .workers = options.workers.value_or(engine::UsableProcessors())};
    // "all" is compared first and so never reaches the lookup by name, where an empty result means
    // that no hero matches.
    if (options.hero == "all") {
      request.heroes = sim::CatalogueHeroes();
    } else if (std::string hero = sim::CatalogueHero(options.hero); !hero.empty()) {
      request.heroes.push_back(hero);
    } else {
      std::fprintf(stderr, "torchward-sim: no hero named %s\n", options.hero.c_str());
      return 2;
    }
    const std::vector<sim::HeroSummary> summaries = sim::Summarize(sim::Simulate(request));
    const std::string text = options.json ? sim::SummaryJson(summaries, options.policy) + "\n"
                                          : sim::SummaryTable(summaries, options.policy);
    std::fputs(text.c_str(), stdout);
    // Output may still sit in stdio's buffer after fputs. Flushing here turns a failed write, such
    // as on a full disk, into exit code 1.
    return std::fflush(stdout) == 0 ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "torchward-sim: %s\n", error.what());
    return 1;
  }
}
