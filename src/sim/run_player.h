#pragma once

#include <cstdint>
#include <string>

#include "sim/run_outcome.h"

namespace torchward::sim {

class Policy;
class SimGame;
struct Decision;

// Turns after which a player gives the run up: far beyond any run the content allows, it only
// keeps a player that cannot die from playing for ever.
inline constexpr std::int32_t kTurnsBeforeGivingUp = 1000;

// Carries the decision out on a board that takes input: the ability, or the turn with its
// answer to the weapon choice; then steps until the board takes input again.
void Carry(SimGame& game, const Decision& decision);

// Plays one whole run of the hero, dealt from the seed, with the policy's choices, and returns
// how it ended.
RunOutcome PlayRun(SimGame& game, Policy& policy, const std::string& hero, std::uint64_t seed);

}  // namespace torchward::sim
