#pragma once

#include <optional>

#include "board/move_outcome.h"

namespace torchward {

class Card;
class Hero;

// Works out what a move would do without making it. The combat rules sit in the layer above
// the board; their side implements this, and the turn controller asks it about the card the
// player aims at.
class OutcomePreviewer {
 public:
  virtual ~OutcomePreviewer() = default;

  // None when the card holds nothing a move can take (the hero's own card).
  virtual std::optional<MoveOutcome> PreviewMove(const Hero& hero, const Card& target) = 0;
};

}  // namespace torchward
