/*
 * Strikes the enemies on the four cards beside a pawn's card, leaving out the diagonal ones. Both
 * attacks turn the pawn's position into places, fetch the card at each from CardRepository, let
 * Target sort out what may be struck and pass the rest to Strike. The two name rules are kept
 * apart so that an enemy can show a slash without losing health.
 */
#include "combat/area_attacks.h"

#include <array>

#include "board/board_position.h"
#include "board/card.h"
#include "board/card_repository.h"
#include "board/enemy.h"
#include "board/pawn.h"
#include "combat/effect_manager.h"
#include "engine/node.h"

namespace torchward {
namespace {

using Places = std::array<BoardPosition, 4>;

// The enemy an area attack may strike on that card, or none.
Enemy* Target(const Card* card) {
  if (card == nullptr || card->GetEntity() != ActiveEntity::Enemy) {
    return nullptr;
  }
  Enemy* enemy = card->GetEnemy();
  return enemy != nullptr && AreaStrikes(*enemy) ? enemy : nullptr;
}

void Strike(Card& card, Enemy& enemy, int value, bool fire) {
  if (AreaHurts(enemy)) {
    enemy.TakeDamage(value);
  }
  PlaySlashAtCard(card, fire);
}

}  // namespace

Places AreaPlaces(BoardPosition at) {
  // y runs along a row and x down the rows: from (1, 1) the places are (1, 2), (1, 0), (2, 1) and
  // (0, 1). Nothing here checks the board's edge; a place without a card is dropped by Target's
  // null check.
  return {BoardPosition{at.x, at.y + 1}, BoardPosition{at.x, at.y - 1},
          BoardPosition{at.x + 1, at.y}, BoardPosition{at.x - 1, at.y}};
}

bool AreaStrikes(const Enemy& enemy) {
  return enemy.Name != "Chest";
}

bool AreaHurts(const Enemy& enemy) {
  return enemy.Name != "Sibastian";
}

void AreaDamage(const Pawn& centre, int value) {
  if (centre.GetCard() == nullptr) {
    return;
  }
  // Each neighbour is looked up just before it is struck.
  for (const BoardPosition place : AreaPlaces(centre.MapPosition())) {
    Card* card = CardRepository::Instance().GetCardAtPoint(place);
    if (Enemy* enemy = Target(card)) {
      Strike(*card, *enemy, value, false);
    }
  }
}

void AreaFireDamage(const Pawn& centre, int value, const Card* damagedCard) {
  if (centre.GetCard() == nullptr) {
    return;
  }
  // All four are looked up before the first is struck.
  std::array<Card*, 4> cards{};
  const Places places = AreaPlaces(centre.MapPosition());
  for (std::size_t i = 0; i < places.size(); ++i) {
    cards[i] = CardRepository::Instance().GetCardAtPoint(places[i]);
  }
  for (Card* card : cards) {
    // Cards are matched by position, not by pointer. The centre's own position is not among the
    // four, so naming the centre's card spares no neighbour.
    const bool spared =
        card != nullptr && damagedCard != nullptr && card->MapPosition == damagedCard->MapPosition;
    if (Enemy* enemy = spared ? nullptr : Target(card)) {
      Strike(*card, *enemy, value, true);
    }
  }
}

void PlaySlashAtCard(const Card& card, bool fire) {
  const engine::Vec2 point = card.GetNode().WorldPosition().XY();
  if (fire) {
    EffectManager::Instance().PlaySlashFireEffect(point);
  } else {
    EffectManager::Instance().PlaySlashEffect(point);
  }
}

}  // namespace torchward
