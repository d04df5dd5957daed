#pragma once

// A small real board for tests that need cards: three rows and three columns of the run
// screen's card template under a "Board" node of the active scene, each at its slot's world
// point, in the card registry, with the hero (unarmed, 10 health) shown on the middle card.
// The board shift is told the template and the container, so a walk can deal new cards.
// Cards start empty; the Put helpers fill them as the dealing code does.
#include <array>
#include <memory>
#include <string>

#include "board/board_layout.h"
#include "board/board_position.h"
#include "board/card.h"
#include "board/card_repository.h"
#include "board/card_template.h"
#include "board/enemy.h"
#include "board/hero.h"
#include "board/item.h"
#include "board/movement_engine.h"
#include "board/weapon.h"
#include "content/weapon_data.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene.h"

namespace torchward::testing {

class TestBoard {
 public:
  static constexpr BoardPosition kHeroPlace = BoardLayout::kHeroStart;

  // Needs a runtime with an active scene.
  TestBoard() : node(engine::Runtime::Current().ActiveScene().CreateNode("Board")) {
    engine::Scene& scene = node.GetScene();
    for (int x = 0; x < BoardLayout::kRows; ++x) {
      for (int y = 0; y < BoardLayout::kColumns; ++y) {
        const BoardPosition place{static_cast<float>(x), static_cast<float>(y)};
        engine::Node& cardNode = scene.Instantiate(CardTemplate(), node);
        cardNode.SetWorldPosition(BoardLayout::WorldPoint(place));
        Card& card = *cardNode.GetComponent<Card>();
        card.MapPosition = place;
        card.IsHeroCard = place == kHeroPlace;
        cards_[static_cast<std::size_t>(x * BoardLayout::kColumns + y)] = &card;
      }
    }
    // The registry collects the scene's cards when it is made; one made earlier is told.
    if (CardRepository* registry = CardRepository::TryInstance()) {
      for (Card* card : cards_) {
        registry->AddCard(*card);
      }
    } else {
      CardRepository::Instance();
    }
    MovementEngine::Instance().SetScene(CardTemplate(), node);

    Card& heroCard = HeroCard();
    hero.Init(10, "Knight", "", "", WeaponData{}, heroCard);
    hero.RemoveWeapon();
    heroCard.Init(hero);
  }
  TestBoard(const TestBoard&) = delete;
  TestBoard& operator=(const TestBoard&) = delete;

  Card& At(int x, int y) {
    return *cards_.at(static_cast<std::size_t>(x * BoardLayout::kColumns + y));
  }
  Card& HeroCard() { return At(static_cast<int>(kHeroPlace.x), static_cast<int>(kHeroPlace.y)); }

  Enemy& PutEnemy(Card& card, int health, const std::string& name,
                  const std::string& typeEnemy = "", int tier = 1) {
    auto enemy = std::make_unique<Enemy>();
    enemy->Init(health, tier, name, "", typeEnemy, card);
    Enemy& placed = *enemy;
    card.Init(std::move(enemy));
    return placed;
  }

  Item& PutItem(Card& card, int value, const std::string& name, const std::string& effect) {
    auto item = std::make_unique<Item>();
    item->Init(value, name, effect, "", card);
    Item& placed = *item;
    card.Init(std::move(item));
    return placed;
  }

  Weapon& PutWeapon(Card& card, int damage, const std::string& name, const std::string& effect = "",
                    const std::string& soundPrefix = "sword") {
    auto weapon = std::make_unique<Weapon>();
    weapon->Init(damage, name, effect, "", soundPrefix, card);
    Weapon& placed = *weapon;
    card.Init(std::move(weapon));
    return placed;
  }

  engine::Node& node;
  Hero hero;

 private:
  std::array<Card*, BoardLayout::kRows * BoardLayout::kColumns> cards_{};
};

}  // namespace torchward::testing
