#pragma once

#include <optional>

#include "board/board_position.h"

namespace torchward {

// Where the card that follows a moved card comes from: the place behind it, seen from the
// direction of the move. A card that did not move has no follower.
std::optional<BoardPosition> FollowerPlace(BoardPosition from, BoardPosition to);

}  // namespace torchward
