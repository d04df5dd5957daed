/*
 * Shifts a line of cards by one place and deals a new card into the gap at its end. MoveAndFill
 * moves one card and then calls itself for the card behind, passing on the place just left, until
 * there is no follower. SetScene must have supplied the template and the container before that end
 * is reached, because CreateNewCard throws without them.
 */
#include "board/movement_engine.h"

#include <stdexcept>
#include <utility>

#include "board/board_shift.h"
#include "board/card.h"
#include "board/card_repository.h"
#include "board/map_initializer_engine.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene.h"

namespace torchward {

void MovementEngine::SetScene(engine::NodeTemplate cardTemplate, engine::Node& map) {
  cardTemplate_ = std::move(cardTemplate);
  map_ = engine::MakeRef(map);
}

void MovementEngine::MoveAndFill(Card& cardToMove, engine::Vec3 dest, BoardPosition mapPosDest) {
  // Read before the move, because the next card, or the new one, needs the place this card is
  // leaving.
  const engine::Vec3 left = cardToMove.GetNode().WorldPosition();
  const BoardPosition from = cardToMove.MapPosition;
  cardToMove.MoveTo(dest, mapPosDest);
  const std::optional<BoardPosition> followerPlace = FollowerPlace(from, mapPosDest);
  if (!followerPlace) {
    return;
  }
  if (Card* follower = CardRepository::Instance().GetCardAtPoint(*followerPlace)) {
    MoveAndFill(*follower, left, from);
  } else {
    CreateNewCard(left, from);
  }
}

Card& MovementEngine::CreateNewCard(engine::Vec3 startingPos, BoardPosition startingMapPos) {
  engine::Node* map = map_.Get();
  if (map == nullptr || !cardTemplate_.build) {
    throw std::logic_error("The board has no card template or container");
  }
  engine::Node& node = GetScene().Instantiate(cardTemplate_, *map);
  node.SetWorldPosition(startingPos);
  node.SetLocalEulerAngles({0, 0, 0});
  // Starts at nothing; the tween below then grows the card to full scale in 0.2 seconds.
  node.SetLocalScale({0, 0, 0});
  Card* card = node.GetComponent<Card>();
  if (card == nullptr) {
    throw std::logic_error("The card template makes no card");
  }
  // Set before the card is registered and dealt, so that both steps see where it lies.
  card->MapPosition = startingMapPos;
  CardRepository::Instance().AddCard(*card);
  MapInitializerEngine::Instance().GenerateCard(*card, startingMapPos);
  GetRuntime().Tweens().Scale(node, kCardScale, 0.2);
  return *card;
}

}  // namespace torchward
