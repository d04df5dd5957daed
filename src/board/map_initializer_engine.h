#pragma once

#include <string>

#include "board/board_position.h"
#include "engine/singleton.h"

namespace torchward {

class Card;
class Hero;

// Deals the cards of a run: binds the hero to its starting card and deals the others at the
// start, fills each new card the board shift makes, and refills cards with a named enemy,
// coins, an item, a chest or a weapon for the encounter flow, the specials and the abilities.
// No creation resets the card first: a caller refilling an occupied card resets it.
class MapInitializerEngine : public engine::Singleton<MapInitializerEngine> {
 public:
  // tier is not consulted: every creation reads the current tier itself.
  void InitializeMap(Hero& hero, int tier);
  void GenerateCard(Card& cardOnMap, BoardPosition mapPosition);
  // The first run's lesson, dealt over a fresh board: a weapon left of the hero, a small
  // potion right of it and a chest below, so the tutorial's words have each beside the hero.
  // The card above is left as dealt. A card that cannot be made is left empty.
  void DealFirstRunLesson(BoardPosition heroPosition);

  // "random" asks for an item the current hero's filter allows.
  void CreateItem(Card& cardOnMap, BoardPosition mapPosition, const std::string& itemName);
  // A heap worth coinAmount plus 1 to 8.
  void CreateCoin(Card& cardOnMap, BoardPosition mapPosition, int coinAmount);
  // A random unlocked enemy of the current tier or below.
  void CreateEnemy(Card& cardOnMap, BoardPosition mapPos);
  void CreateEnemy(Card& cardOnMap, BoardPosition mapPos, const std::string& enemyName);
  // The enemy of that name in the whole catalogue, unlocked or not.
  void CreateEnemyNormalList(Card& cardOnMap, BoardPosition mapPos, const std::string& enemyName);
  void CreateChest(Card& cardOnMap, BoardPosition mapPosition);
  void CreateWeapon(Card& cardOnMap, BoardPosition mapPosition);
};

}  // namespace torchward
