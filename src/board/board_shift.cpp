/*
 * Steps one slot against the move, testing rows before columns: moving from (1, 1) to (1, 2) gives
 * (1, 0). The result may lie off the board.
 */
#include "board/board_shift.h"

namespace torchward {

std::optional<BoardPosition> FollowerPlace(BoardPosition from, BoardPosition to) {
  if (to.x > from.x) {
    return BoardPosition{from.x - 1, from.y};
  }
  if (to.x < from.x) {
    return BoardPosition{from.x + 1, from.y};
  }
  if (to.y > from.y) {
    return BoardPosition{from.x, from.y - 1};
  }
  if (to.y < from.y) {
    return BoardPosition{from.x, from.y + 1};
  }
  return std::nullopt;
}

}  // namespace torchward
