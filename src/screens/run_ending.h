#pragma once

#include <cstdint>
#include <string>

namespace torchward {

// What the history says ended a run the player left alive.
inline constexpr const char* kGaveUp = "gave up";

// Adds the run that ended now to the history: its hero, coins (and so its tier), turns and
// what ended it.
void RecordRunEnd(const std::string& hero, std::int32_t coins, std::int32_t turns,
                  const std::string& endedBy);

}  // namespace torchward
