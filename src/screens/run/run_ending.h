#pragma once

#include <cstdint>
#include <string>

#include "board/run_snapshot.h"

namespace torchward {

// What the history says ended a run the player left alive.
inline constexpr const char* kGaveUp = "gave up";

// Adds the run that ended now to the history: its hero, coins (and so its tier), turns and
// what ended it.
void RecordRunEnd(const std::string& hero, std::int32_t coins, std::int32_t turns,
                  const std::string& endedBy);

// Ends a saved run that will not be played on as giving it up would have ended it: its coins
// and gems go to the wallet of the current screen (and its coins to the leaderboards), the
// profile is saved and the run joins the history. The save itself is the caller's to discard.
void GiveUpSavedRun(const RunSnapshot& run);

}  // namespace torchward
