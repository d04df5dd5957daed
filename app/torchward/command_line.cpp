/*
 * Turns the program's arguments into a CommandLine, or into an error text for the first thing
 * wrong. One table of option rows drives both the parser and the usage text: the parser finds an
 * argument's row by name, works out its value and hands it to the row's handler, which checks and
 * stores it. Rules between options are checked only after the whole list is read, so the order of
 * the options does not matter to them.
 */
#include "command_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <system_error>
#include <vector>

#include "engine/parse_number.h"

namespace torchward {
namespace {

// A handler stores the option's value; it returns an error text, empty when the value is good.
using Handler = std::function<std::string(CommandLine&, std::string_view value)>;

// valueName decides how an option is parsed as well as how it is shown: the handler of a flag is
// passed an empty value.
struct OptionSpec {
  std::string_view name;
  std::string_view valueName;  // empty for a flag
  std::string_view help;
  Handler apply;
};

// Built on the first call and kept until the program ends, so pointers to its rows stay good. The
// usage text lists the rows in this order.
const std::vector<OptionSpec>& Options() {
  static const std::vector<OptionSpec> options = {
      {"--headless", "", "run with no window and no sound, 1/60 s per frame",
       [](CommandLine& line, std::string_view) {
         line.headless = true;
         return std::string();
       }},
      {"--data-dir", "DIR", "keep the profile, settings and screenshots in DIR",
       [](CommandLine& line, std::string_view value) {
         if (value.empty()) {
           return std::string("--data-dir needs a folder");
         }
         line.dataDirectory = std::filesystem::path(value);
         return std::string();
       }},
      {"--seed", "N", "seed the random numbers (a whole number from 0)",
       [](CommandLine& line, std::string_view value) {
         line.seed = engine::ParseNumber<std::uint64_t>(value);
         return line.seed
                    ? std::string()
                    : "--seed needs a whole number from 0, not \"" + std::string(value) + "\"";
       }},
      {"--frames", "N", "stop after N frames (N from 1)",
       [](CommandLine& line, std::string_view value) {
         const std::optional<int> frames = engine::ParseNumber<int>(value);
         // Zero is refused here, which lets HeadlessFrames in main.cpp return the count unchanged
         // and still run at least one frame.
         if (!frames || *frames < 1) {
           return "--frames needs a whole number from 1, not \"" + std::string(value) + "\"";
         }
         line.frames = frames;
         return std::string();
       }},
      {"--quit-after", "SECONDS", "stop after SECONDS (real time windowed, game time headless)",
       [](CommandLine& line, std::string_view value) {
         const std::optional<double> seconds = engine::ParseNumber<double>(value);
         // NaN compares false with everything, so < 0 alone would let it through. Zero is
         // accepted: a headless run makes one frame of it.
         if (!seconds || !std::isfinite(*seconds) || *seconds < 0) {
           return "--quit-after needs a number of seconds from 0, not \"" + std::string(value) +
                  "\"";
         }
         line.quitAfterSeconds = seconds;
         return std::string();
       }},
      {"--screenshot", "FILE", "save the last frame drawn as a PNG in FILE (windowed only)",
       [](CommandLine& line, std::string_view value) {
         if (value.empty()) {
           return std::string("--screenshot needs a file name");
         }
         line.screenshotFile = std::filesystem::path(value);
         return std::string();
       }},
      {"--script", "FILE|-", "headless: play the commands of FILE (- reads standard input)",
       [](CommandLine& line, std::string_view value) {
         if (value.empty()) {
           return std::string("--script needs a file name, or - for standard input");
         }
         line.script = std::filesystem::path(value);
         return std::string();
       }},
      {"--ephemeral", "",
       "headless: start as a fresh install and write no file (the data folder stays as it was)",
       [](CommandLine& line, std::string_view) {
         line.ephemeral = true;
         return std::string();
       }},
      {"--print-profile", "", "load or make the profile, print it as JSON on one line, and exit",
       [](CommandLine& line, std::string_view) {
         line.printProfile = true;
         return std::string();
       }},
      {"--version", "", "print the version and exit",
       [](CommandLine& line, std::string_view) {
         line.showVersion = true;
         return std::string();
       }},
      {"--help", "", "print this help and exit",
       [](CommandLine& line, std::string_view) {
         line.showHelp = true;
         return std::string();
       }},
  };
  return options;
}

// Matches the whole name exactly; null means no row has it. ParseCommandLine also uses it to tell
// whether the next argument is a value or an option.
const OptionSpec* FindOption(std::string_view name) {
  for (const OptionSpec& option : Options()) {
    if (option.name == name) {
      return &option;
    }
  }
  return nullptr;
}

// The checks between options, once every argument is read.
std::string CheckCombination(const CommandLine& line) {
  // The first broken rule is the one reported: --script with --frames but no --headless is told
  // about --headless.
  if (line.frames && line.quitAfterSeconds) {
    return "--frames and --quit-after cannot be given together";
  }
  if (line.headless && line.screenshotFile) {
    return "--screenshot needs a window; it cannot be used with --headless";
  }
  if (line.printProfile && line.screenshotFile) {
    return "--print-profile opens no window; it cannot be used with --screenshot";
  }
  if (line.script && !line.headless) {
    return "--script plays without a window; it needs --headless";
  }
  // Play in main.cpp starts a script before it looks at a frame count, so a limit given with it
  // would be ignored.
  if (line.script && (line.frames || line.quitAfterSeconds)) {
    return "--script ends the run where the script ends; it cannot be used with --frames or "
           "--quit-after";
  }
  if (line.script && line.printProfile) {
    return "--print-profile plays nothing; it cannot be used with --script";
  }
  if (line.ephemeral && !line.headless) {
    return "--ephemeral plays without a window; it needs --headless";
  }
  // Without this, HeadlessFrames would read the unset time as 0 seconds and run a single frame.
  // --print-profile is exempt because it ends by itself.
  if (line.headless && !line.printProfile && !line.script && !line.frames &&
      !line.quitAfterSeconds) {
    return "--headless needs --frames, --quit-after or --script to know when to stop";
  }
  return {};
}

}  // namespace

// Reads left to right and returns at the first error. A repeated option overwrites the earlier
// one, so --frames 5 --frames 9 gives 9. An empty list is good and leaves the defaults, a windowed
// game.
CommandLineResult ParseCommandLine(std::span<const std::string_view> arguments) {
  CommandLine line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    std::optional<std::string_view> inlineValue;
    // "--name=value" is accepted as well as "--name value".
    if (const std::size_t equals = argument.find('=');
        argument.starts_with("--") && equals != std::string_view::npos) {
      // Splits at the first =, so --data-dir=a=b gives the value a=b. The value has to be cut out
      // before argument is shortened to the name.
      inlineValue = argument.substr(equals + 1);
      argument = argument.substr(0, equals);
    }
    const OptionSpec* option = FindOption(argument);
    if (option == nullptr) {
      return {std::nullopt, argument.starts_with("-")
                                ? "unknown option \"" + std::string(argument) + "\""
                                : "unexpected argument \"" + std::string(argument) + "\""};
    }
    std::string_view value;
    if (!option->valueName.empty()) {
      // An inline value is taken as it is, even one that looks like an option: --script=--seed
      // names a file called --seed.
      if (inlineValue) {
        value = *inlineValue;
      } else if (i + 1 < arguments.size() && !FindOption(arguments[i + 1])) {
        // An option name in a value's place means the value was forgotten.
        value = arguments[++i];
      } else {
        return {std::nullopt, std::string(option->name) + " needs a value (" +
                                  std::string(option->valueName) + ")"};
      }
    } else if (inlineValue) {
      // Even --headless= lands here, since an empty inline value still counts as given.
      return {std::nullopt, std::string(option->name) + " takes no value"};
    }
    if (std::string error = option->apply(line, value); !error.empty()) {
      return {std::nullopt, std::move(error)};
    }
  }
  // Help and version answer whatever else was asked.
  if (line.showHelp || line.showVersion) {
    // The rules between options are skipped, but --help with an unknown option has already been
    // refused above.
    return {line, {}};
  }
  if (std::string error = CheckCombination(line); !error.empty()) {
    return {std::nullopt, std::move(error)};
  }
  return {line, {}};
}

std::string CommandLineUsage() {
  std::string usage = "usage: torchward";
  for (const OptionSpec& option : Options()) {
    usage += " [" + std::string(option.name);
    if (!option.valueName.empty()) {
      usage += " " + std::string(option.valueName);
    }
    usage += "]";
  }
  usage += "\n\n";
  for (const OptionSpec& option : Options()) {
    std::string left = "  " + std::string(option.name);
    if (!option.valueName.empty()) {
      left += " " + std::string(option.valueName);
    }
    // Pads the left column to 24 characters, or to two spaces past a longer entry. The longest
    // now, --quit-after SECONDS with its indent, is 22 and just fits.
    left.resize(std::max<std::size_t>(left.size() + 2, 24), ' ');
    usage += left + std::string(option.help) + "\n";
  }
  // Written by hand, not built from the table: the exit codes here have to match what main.cpp
  // returns.
  usage +=
      "\nA headless run stops only when told: give it --frames, --quit-after or --script. At "
      "least\none frame runs (and, windowed, is shown) before the game stops.\n"
      "\nExit codes: 0 done, 1 the game stopped on a fault, 2 bad arguments or a script line "
      "that\ncannot be carried out, 3 no display to open the window on.\n";
  return usage;
}

}  // namespace torchward
