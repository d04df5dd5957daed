#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torchward {

struct SimCommandLine {
  int runs = 0;
  // A hero's name, or "all".
  std::string hero;
  std::string policy = "greedy";
  std::uint64_t seed = 1;
  bool json = false;
  // None: as many as the processors this process may use.
  std::optional<int> workers;
  bool showHelp = false;
};

struct SimCommandLineResult {
  std::optional<SimCommandLine> options;
  std::string error;
};

SimCommandLineResult ParseSimCommandLine(const std::vector<std::string_view>& arguments);
std::string SimUsage();

}  // namespace torchward
