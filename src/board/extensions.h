#pragma once

#include "board/board_position.h"

namespace torchward {

// Two small rules of the board that need no state.
class Extensions {
 public:
  // Whether target is one step from current along a row or a column. Bounds are not its
  // business: whether a card lies there is the registry's.
  static bool CanMoveTo(BoardPosition current, BoardPosition target);
  // floor <= evalNumber <= ceiling.
  static bool IsBetween(int evalNumber, int floor, int ceiling);
};

}  // namespace torchward
