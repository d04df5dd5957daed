#pragma once

namespace torchward {

// Where a card sits on the board: x is the row and grows downwards on screen, y the column
// and grows to the right. Both always hold whole numbers.
struct BoardPosition {
  float x = 0;
  float y = 0;

  friend bool operator==(BoardPosition a, BoardPosition b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy < 1e-10f;
  }
};

}  // namespace torchward
