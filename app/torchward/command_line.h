#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace torchward {

// What the player (or a test) asked for on the command line. Filled by ParseCommandLine.
struct CommandLine {
  bool headless = false;
  std::optional<std::filesystem::path> dataDirectory;
  std::optional<std::uint64_t> seed;
  // At most one of these two is set. Headless runs need one of them, or a script.
  std::optional<int> frames;
  std::optional<double> quitAfterSeconds;
  std::optional<std::filesystem::path> screenshotFile;
  // A headless script to play instead of a frame count; "-" reads it from standard input.
  std::optional<std::filesystem::path> script;
  // Headless: every file the game would write stays in memory; the data folder is not touched.
  bool ephemeral = false;
  // Load (or make) the profile, print its JSON form on one line, and exit; never a window.
  bool printProfile = false;
  bool showVersion = false;
  bool showHelp = false;
};

// The outcome of parsing: the options, or the reason they were refused.
struct CommandLineResult {
  std::optional<CommandLine> options;
  std::string error;
};

// Parses the arguments after the program name. Pure: it prints nothing and reads nothing.
// Every option is one row of a table in command_line.cpp, which the usage text is made from,
// so a new option is one new row (and, if it conflicts with others, one check).
CommandLineResult ParseCommandLine(std::span<const std::string_view> arguments);

// The usage text, ending in a newline.
std::string CommandLineUsage();

inline constexpr std::string_view kVersionText = "torchward 1.0";

}  // namespace torchward
