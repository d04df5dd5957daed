/*
 * Answers two board questions by plain arithmetic, without looking at any card.
 */
#include "board/extensions.h"

namespace torchward {

bool Extensions::CanMoveTo(BoardPosition current, BoardPosition target) {
  // From (1, 1) the steps are (2, 1), (0, 1), (1, 2) and (1, 0); a diagonal such as (2, 2) and the
  // start itself match none.
  const BoardPosition steps[] = {{current.x + 1, current.y},
                                 {current.x - 1, current.y},
                                 {current.x, current.y + 1},
                                 {current.x, current.y - 1}};
  for (const BoardPosition step : steps) {
    if (step == target) {
      return true;
    }
  }
  return false;
}

bool Extensions::IsBetween(int evalNumber, int floor, int ceiling) {
  return floor <= evalNumber && evalNumber <= ceiling;
}

}  // namespace torchward
