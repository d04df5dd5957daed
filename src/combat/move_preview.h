#pragma once

#include <optional>

#include "board/move_outcome.h"
#include "board/outcome_previewer.h"
#include "engine/component.h"

namespace torchward {

class Card;
class Hero;

// What taking a card would do, worked out by the same combat rules, last stands and enemy
// reactions the encounter flow applies, but on copies of the hero and the enemies the move
// touches: no card, sound, random number, coin or file is touched. The outcomes of chance (a
// chest's loot, a minotaur lord's roar) are named as what may happen, never guessed.
std::optional<MoveOutcome> PreviewMoveOnCopies(const Hero& hero, const Card& target);

// The run screen's previewer; it offers itself to the turn controller on creation.
class MovePreview : public engine::Component, public OutcomePreviewer {
 public:
  std::optional<MoveOutcome> PreviewMove(const Hero& hero, const Card& target) override {
    return PreviewMoveOnCopies(hero, target);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace torchward
