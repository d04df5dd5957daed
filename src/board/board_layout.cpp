/*
 * Scales a slot's offset from kHeroStart: row 0, column 2 gives (172, -216).
 */
#include "board/board_layout.h"

namespace torchward {

engine::Vec3 BoardLayout::WorldPoint(BoardPosition position) {
  return {kCentre.x + (position.y - kHeroStart.y) * kColumnStep,
          kCentre.y + (position.x - kHeroStart.x) * kRowStep, 0};
}

}  // namespace torchward
