/*
 * Fills the board's cards with enemies, items and weapons built from catalogue records. The Create
 * methods pick a record, using the current hero's filter, tier or rarity where they apply, then
 * build the entity, bind it to the card and hand over ownership. InitializeMap has to run before
 * DealFirstRunLesson, which replaces some of the cards it dealt. The random choices made here draw
 * on the runtime's one generator.
 */
#include "board/map_initializer_engine.h"

#include <exception>
#include <memory>
#include <string>

#include "board/card.h"
#include "board/card_deal.h"
#include "board/card_repository.h"
#include "board/enemy.h"
#include "board/hero.h"
#include "board/item.h"
#include "board/rarity_engine.h"
#include "board/tier_engine.h"
#include "board/value_deviance_engine.h"
#include "board/weapon.h"
#include "content/enemy_repository.h"
#include "content/hero_repository.h"
#include "content/item_repository.h"
#include "content/weapon_repository.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "profile/user_settings_repository.h"

namespace torchward {
namespace {

engine::Random& GameRandom() {
  return engine::Runtime::Current().GetRandom();
}

// The health is worked out once per enemy from the record's base and deviance, so two enemies of
// one record can differ. The enemy is bound to the card before the move, because the local pointer
// is empty afterwards.
void PutEnemy(Card& card, const EnemyData& record) {
  auto enemy = std::make_unique<Enemy>();
  const int health =
      ValueDevianceEngine::Instance().CalculateDeviance(record.health, record.healthDeviance);
  enemy->Init(health, record.tier, record.name, record.sprite, record.typeEnemy, card);
  card.Init(std::move(enemy));
}

void PutItem(Card& card, const ItemData& record) {
  auto item = std::make_unique<Item>();
  item->Init(record.value, record.name, record.effect, record.sprite, card);
  card.Init(std::move(item));
}

}  // namespace

void MapInitializerEngine::InitializeMap(Hero& hero, int /*tier*/) {
  const HeroData record = HeroRepository::Instance().GetHeroWithUpgradesByName(
      UserSettingsRepository::Instance().UserData.currentHero);
  const WeaponData weapon = WeaponRepository::Instance().GetWeapon(record.weapon);
  // This walks the live registry, so dealing may fill the cards but must not add or remove any.
  for (Card* card : CardRepository::Instance().GetCards()) {
    if (card->IsHeroCard) {
      // The hero takes its numbers and its card first, then the card receives it. It is passed by
      // reference, not as a unique_ptr, so the card does not own it.
      hero.Init(record.health, record.name, record.sprite, record.effect, weapon, *card);
      card->Init(hero);
    } else {
      GenerateCard(*card, card->MapPosition);
    }
  }
}

// x is the row and y the column. For a hero at (1, 1) the weapon goes to (1, 0), the potion to (1,
// 2) and the chest to (2, 1), while (0, 1) keeps its card.
void MapInitializerEngine::DealFirstRunLesson(BoardPosition heroPosition) {
  const struct {
    BoardPosition at;
    // The lambdas capture nothing, so they convert to plain function pointers; the engine is
    // passed in as the first argument instead.
    void (*deal)(MapInitializerEngine&, Card&, BoardPosition);
  } lessons[] = {
      {{heroPosition.x, heroPosition.y - 1},
       [](MapInitializerEngine& deal, Card& card, BoardPosition at) {
         deal.CreateWeapon(card, at);
       }},
      {{heroPosition.x, heroPosition.y + 1},
       [](MapInitializerEngine& deal, Card& card, BoardPosition at) {
         deal.CreateItem(card, at, "Small Potion");
       }},
      {{heroPosition.x + 1, heroPosition.y},
       [](MapInitializerEngine& deal, Card& card, BoardPosition at) {
         deal.CreateChest(card, at);
       }},
  };
  for (const auto& lesson : lessons) {
    Card* card = CardRepository::Instance().GetCardAtPoint(lesson.at);
    // A hero at the board's edge has no card on that side, such as (1, -1) for a hero at (1, 0),
    // and that lesson is skipped.
    if (card == nullptr || card->IsHeroCard) {
      continue;
    }
    // The card already holds what InitializeMap dealt, and the creation methods do not clear it.
    // Resetting outside the try also means a failed deal leaves an empty card, and the loop goes
    // on to the next lesson.
    card->ResetCard();
    try {
      lesson.deal(*this, *card, lesson.at);
    } catch (const std::exception& e) {
      engine::Log::Warning(std::string("The first run's lesson card was not dealt: ") + e.what());
    }
  }
}

// By the ranges of DealForRoll, 5 of the 99 rolls give an item, 3 a chest, 9 a weapon and the
// remaining 82 an enemy.
void MapInitializerEngine::GenerateCard(Card& cardOnMap, BoardPosition mapPosition) {
  switch (DrawCardDeal(GameRandom())) {
    case CardDeal::RandomItem:
      CreateItem(cardOnMap, mapPosition, "random");
      break;
    case CardDeal::Chest:
      CreateChest(cardOnMap, mapPosition);
      break;
    case CardDeal::Weapon:
      CreateWeapon(cardOnMap, mapPosition);
      break;
    case CardDeal::Enemy:
      CreateEnemy(cardOnMap, mapPosition);
      break;
  }
}

void MapInitializerEngine::CreateItem(Card& cardOnMap, BoardPosition /*mapPosition*/,
                                      const std::string& itemName) {
  // The hero's item filter goes along with a named request too, not just with "random".
  const HeroRecord hero = HeroRepository::Instance().GetCurrentActiveHero();
  PutItem(cardOnMap,
          *ItemRepository::Instance().GetItemByName(itemName, hero->itemFilter, GameRandom()));
}

void MapInitializerEngine::CreateCoin(Card& cardOnMap, BoardPosition /*mapPosition*/,
                                      int coinAmount) {
  PutItem(cardOnMap, *ItemRepository::Instance().GetCoin(coinAmount, GameRandom()));
}

void MapInitializerEngine::CreateEnemy(Card& cardOnMap, BoardPosition /*mapPos*/) {
  const int tier = TierEngine::Instance().GetCurrentTier();
  PutEnemy(cardOnMap, *EnemyRepository::Instance().GetRandomEnemyByTier(tier, GameRandom()));
}

void MapInitializerEngine::CreateEnemy(Card& cardOnMap, BoardPosition /*mapPos*/,
                                       const std::string& enemyName) {
  PutEnemy(cardOnMap, *EnemyRepository::Instance().GetEnemyByName(enemyName));
}

void MapInitializerEngine::CreateEnemyNormalList(Card& cardOnMap, BoardPosition /*mapPos*/,
                                                 const std::string& enemyName) {
  PutEnemy(cardOnMap, *EnemyRepository::Instance().GetEnemyByNameNormalList(enemyName));
}

// A chest is an enemy record named "Chest", so it gets its health through PutEnemy, deviance
// included.
void MapInitializerEngine::CreateChest(Card& cardOnMap, BoardPosition /*mapPosition*/) {
  PutEnemy(cardOnMap, *EnemyRepository::Instance().GetEnemyByName("Chest"));
}

void MapInitializerEngine::CreateWeapon(Card& cardOnMap, BoardPosition /*mapPosition*/) {
  const HeroRecord hero = HeroRepository::Instance().GetCurrentActiveHero();
  // The rarity is calculated first and then narrows the pick, together with the hero's weapon
  // filter.
  const WeaponData record = WeaponRepository::Instance().GetWeaponByTierWeight(
      RarityEngine::Instance().CalculateRarityByTier(), hero->weaponFilter, GameRandom());
  auto weapon = std::make_unique<Weapon>();
  weapon->Init(record.value, record.name, record.effect, record.sprite, record.soundPrefix,
               cardOnMap);
  cardOnMap.Init(std::move(weapon));
}

}  // namespace torchward
