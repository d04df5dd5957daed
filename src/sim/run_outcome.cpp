/*
 * Writes a run outcome as five fields split by tabs and reads it back. Both directions must agree
 * on the order, which differs from the order of the struct's members: turns, coins, tier, hero,
 * ending.
 */
#include "sim/run_outcome.h"

#include <sstream>
#include <stdexcept>
#include <vector>

namespace torchward::sim {
namespace {

// Names hold spaces but never tabs.
constexpr char kSeparator = '\t';

}  // namespace

std::string OutcomeToLine(const RunOutcome& outcome) {
  std::ostringstream line;
  line << outcome.turns << kSeparator << outcome.coins << kSeparator << outcome.tier << kSeparator
       << outcome.hero << kSeparator << outcome.endedBy;
  return line.str();
}

RunOutcome OutcomeFromLine(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, kSeparator);) {
    fields.push_back(field);
  }
  if (fields.size() != 5) {
    throw std::invalid_argument("not a run outcome: " + line);
  }
  // std::stoi also throws std::invalid_argument when a field does not begin with a number.
  return {.hero = fields[3],
          .turns = std::stoi(fields[0]),
          .coins = std::stoi(fields[1]),
          .tier = std::stoi(fields[2]),
          .endedBy = fields[4]};
}

}  // namespace torchward::sim
