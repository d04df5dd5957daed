#pragma once

#include "board/board_position.h"
#include "engine/life_token.h"
#include "engine/math.h"
#include "engine/node_template.h"
#include "engine/singleton.h"

namespace torchward {

class Card;

// Closes the gap a walk leaves: the hero's card slides into the vacated place, the line of
// cards behind it follows to the board's edge, and the place left at the far end gets a new
// card, dealt at once, that grows from nothing.
class MovementEngine : public engine::Singleton<MovementEngine> {
 public:
  // The scene's card template and the board container new cards go under.
  void SetScene(engine::NodeTemplate cardTemplate, engine::Node& map);

  void MoveAndFill(Card& cardToMove, engine::Vec3 dest, BoardPosition mapPosDest);
  Card& CreateNewCard(engine::Vec3 startingPos, BoardPosition startingMapPos);

  // The full scale a card grows to.
  static constexpr engine::Vec3 kCardScale{1.98f, 3.35f, 0.1f};

 private:
  engine::NodeTemplate cardTemplate_;
  engine::WeakRef<engine::Node> map_;
};

}  // namespace torchward
