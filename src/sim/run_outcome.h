#pragma once

#include <cstdint>
#include <string>

namespace torchward::sim {

// How one simulated run ended, as the game's own run history recorded it.
struct RunOutcome {
  std::string hero;
  std::int32_t turns = 0;
  std::int32_t coins = 0;
  std::int32_t tier = 0;
  // The enemy's name, "Spikes", or "gave up".
  std::string endedBy;
  bool operator==(const RunOutcome&) const = default;
};

// One line of text and back, for outcomes that cross from a worker process.
std::string OutcomeToLine(const RunOutcome& outcome);
// Throws std::invalid_argument on a line OutcomeToLine did not write.
RunOutcome OutcomeFromLine(const std::string& line);

}  // namespace torchward::sim
