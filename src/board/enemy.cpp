/*
 * Fills an enemy from the numbers it is given, with its health starting at the maximum, and
 * redraws it through its card for as long as that card exists.
 */
#include "board/enemy.h"

#include "board/card.h"

namespace torchward {

void Enemy::Init(int health, int tier, const std::string& name, const std::string& spriteLoc,
                 const std::string& typeEnemy, Card& card) {
  Health = MaxHealth = health;
  Tier = tier;
  Name = name;
  TypeEnemy = typeEnemy;
  SetCard(&card);
  Sprite = spriteLoc;
}

void Enemy::RefreshValues() {
  if (Card* card = GetCard()) {
    card->ShowEnemy(*this);
  }
}

}  // namespace torchward
