#pragma once

#include <vector>

#include "board/board_position.h"

namespace torchward {
class Card;
}

namespace torchward::sim {

class SimGame;

struct NeighbourMove {
  BoardPosition step;
  Card* card = nullptr;
};

// The cards next to the hero, up, down, left and right, as far as the board reaches.
std::vector<NeighbourMove> NeighbourMoves(SimGame& game);

// Whether the ability can be used now.
bool AbilityReady(SimGame& game);

}  // namespace torchward::sim
