#pragma once

#include "board/board_position.h"
#include "engine/math.h"

namespace torchward {

// Where the run screen's board lies: three rows and three columns of cards, the hero's card
// starting in the middle, rows growing downwards on screen and columns to the right.
struct BoardLayout {
  static constexpr int kRows = 3;
  static constexpr int kColumns = 3;
  static constexpr BoardPosition kHeroStart{1, 1};
  // Design pixels between the centres of neighbouring cards.
  static constexpr float kColumnStep = 172;
  static constexpr float kRowStep = 246;
  // The middle card's centre: the board sits between the coin counter's band and the ability
  // button under its bottom row.
  static constexpr engine::Vec2 kCentre{0, -10};

  // The world point of a board slot's centre.
  static engine::Vec3 WorldPoint(BoardPosition position);
};

}  // namespace torchward
