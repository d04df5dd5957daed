#pragma once

#include <vector>

#include "board/board_position.h"
#include "engine/singleton.h"

namespace torchward {

class Card;

// The registry of the run screen's cards, in registration order: the starting cards as the
// scene search yields them, then each new card at the end. Every walk over the board follows
// this order.
class CardRepository : public engine::Singleton<CardRepository> {
 public:
  std::vector<Card*> _cards;

  // The card at that position, or none. Two cards at one position break the board and throw.
  Card* GetCardAtPoint(BoardPosition point) const;
  void RemoveCardAtPoint(BoardPosition point);
  void AddCard(Card& card);
  // The live list; a caller that walks it must not add or remove cards meanwhile.
  std::vector<Card*>& GetCards() { return _cards; }

 protected:
  // Collects the cards of the screen (every node tagged "Card").
  void Awake() override;
};

}  // namespace torchward
