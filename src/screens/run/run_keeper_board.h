#pragma once

#include <cstdint>

#include "board/run_snapshot.h"

namespace torchward {

class MapManager;

// Reads a run off the live board of the "Game" screen into a snapshot, and puts a snapshot
// back on a board that has just been set up. The random state is the caller's business: a
// taken snapshot leaves it empty, and putting one back does not touch the random source.

// The registry's cards, the hero, the cooldown counters and the wallet's run counters.
RunSnapshot CaptureRun(MapManager& manager, std::int32_t turns);

// Requires a snapshot that reads (RunSnapshotFromJson) and a board of as many cards, none
// dealt yet; each registry card in turn takes the place, contents and face of the snapshot's
// card of the same index. Throws std::runtime_error when the board has another number of cards.
void ApplyRun(const RunSnapshot& snapshot, MapManager& manager);

}  // namespace torchward
