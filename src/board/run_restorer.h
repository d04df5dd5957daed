#pragma once

namespace torchward {

class MapManager;

// What the turn controller's set-up asks, in place of dealing a new board, whether a saved run
// is to be put back instead. The run screen's keeper, in the layer above, implements it; a
// screen without one always deals.
class RunRestorer {
 public:
  virtual ~RunRestorer() = default;

  // Puts the saved run on the board, hero and counters included, and returns true; false when
  // this is a new run, which the turn controller then deals.
  virtual bool RestoreRun(MapManager& manager) = 0;
};

}  // namespace torchward
