/*
 * Keeps non-owning pointers to the cards and finds one by scanning their current MapPosition, so a
 * moved card needs no update here.
 */
#include "board/card_repository.h"

#include <algorithm>
#include <stdexcept>

#include "board/card.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace torchward {

void CardRepository::Awake() {
  Singleton::Awake();
  // The base Awake can leave this instance destroyed, and it must then collect nothing.
  if (IsDestroyed()) {
    return;
  }
  _cards.clear();
  for (Card* card : GetScene().FindComponents<Card>()) {
    if (card->GetNode().CompareTag("Card")) {
      _cards.push_back(card);
    }
  }
}

Card* CardRepository::GetCardAtPoint(BoardPosition point) const {
  Card* found = nullptr;
  for (Card* card : _cards) {
    if (card->MapPosition == point) {
      // The scan goes on after a match so that a second card on the slot is noticed.
      if (found != nullptr) {
        throw std::logic_error("Two cards share one board position");
      }
      found = card;
    }
  }
  return found;
}

void CardRepository::RemoveCardAtPoint(BoardPosition point) {
  Card* card = GetCardAtPoint(point);
  if (card != nullptr) {
    // Drops only the pointer; the card itself lives on and the others keep their order.
    _cards.erase(std::find(_cards.begin(), _cards.end(), card));
  }
}

void CardRepository::AddCard(Card& card) {
  _cards.push_back(&card);
}

}  // namespace torchward
