/*
 * Carries out the script's set-up commands on the live board. The commands that take a scene first
 * get the run's MapManager through Run, which throws when there is none. Dealing then finds the
 * card, refuses the hero's, looks the name up in a catalogue and puts a new entity on the card,
 * with the script's number in place of the record's.
 */
#include "driver/board_setup.h"

#include <memory>
#include <string>

#include "board/card.h"
#include "board/card_repository.h"
#include "board/enemy.h"
#include "board/hero.h"
#include "board/item.h"
#include "board/map_manager.h"
#include "board/weapon.h"
#include "content/enemy_repository.h"
#include "content/item_repository.h"
#include "content/lookup_error.h"
#include "content/weapon_repository.h"
#include "driver/driver_error.h"
#include "driver/existing_instance.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "profile/coin_manager.h"

namespace torchward {
namespace {

// Looks the manager up without creating one, so a command given on another screen fails and leaves
// that screen as it was.
MapManager& Run(const engine::Scene& scene, const char* command) {
  MapManager* manager = ExistingInstance<MapManager>(scene);
  if (manager == nullptr) {
    throw DriverError(std::string(command) + " needs a run, and \"" + scene.Name() +
                      "\" has no board");
  }
  return *manager;
}

// A catalogue lookup, its failure told as the script's.
template <class Lookup>
auto Catalogue(Lookup lookup) {
  // Only LookupError is translated; other exceptions pass through unchanged.
  try {
    return lookup();
  } catch (const LookupError& error) {
    throw DriverError(error.what());
  }
}

void PutEnemy(Card& card, const std::string& name, int health) {
  const EnemyRecord record =
      Catalogue([&] { return EnemyRepository::Instance().GetEnemyByNameNormalList(name); });
  // Comes after the lookup, so an unknown name throws while the card still holds its old content.
  card.ResetCard();
  auto enemy = std::make_unique<Enemy>();
  enemy->Init(health, record->tier, record->name, record->sprite, record->typeEnemy, card);
  // Init on the enemy needs the card first; then the card takes ownership of the enemy.
  card.Init(std::move(enemy));
}

void PutItem(Card& card, const std::string& name, int value) {
  const ItemRecord record = Catalogue([&] {
    // The name "random" draws from the items with no filter and advances the game's random
    // sequence; a plain name uses no random number.
    return ItemRepository::Instance().GetItemByName(name, {},
                                                    engine::Runtime::Current().GetRandom());
  });
  card.ResetCard();
  auto item = std::make_unique<Item>();
  item->Init(value, record->name, record->effect, record->sprite, card);
  card.Init(std::move(item));
}

void PutWeapon(Card& card, const std::string& name, int damage) {
  // Searches the full weapon list, so the script can deal a weapon the player has not unlocked.
  const WeaponData record = Catalogue([&] { return WeaponRepository::Instance().GetWeapon(name); });
  card.ResetCard();
  auto weapon = std::make_unique<Weapon>();
  weapon->Init(damage, record.name, record.effect, record.sprite, record.soundPrefix, card);
  card.Init(std::move(weapon));
}

}  // namespace

void BoardSetup::Deal(engine::Scene& scene, const DealCard& deal) {
  MapManager& manager = Run(scene, "deal");
  // Row comes first, then column.
  const BoardPosition place{static_cast<float>(deal.row), static_cast<float>(deal.column)};
  Card* card = CardRepository::Instance().GetCardAtPoint(place);
  const std::string where = std::to_string(deal.row) + " " + std::to_string(deal.column);
  if (card == nullptr) {
    throw DriverError("deal: no card lies at " + where + " now");
  }
  // Either sign is enough: the hero's own link to this card, or the card's entity being the hero.
  if (card == manager.GetHero().GetCard() || card->GetEntity() == ActiveEntity::Hero) {
    throw DriverError("deal: " + where + " is the hero's card");
  }
  switch (deal.kind) {
    case DealKind::Enemy:
      PutEnemy(*card, deal.name, deal.number);
      break;
    case DealKind::Item:
      PutItem(*card, deal.name, deal.number);
      break;
    case DealKind::Weapon:
      PutWeapon(*card, deal.name, deal.number);
      break;
    case DealKind::Empty:
      card->ResetCard();
      break;
  }
}

void BoardSetup::HeroHealth(engine::Scene& scene, const SetHeroHealth& health) {
  Hero& hero = Run(scene, "hero health").GetHero();
  hero.Health = health.health;
  // A hero without a card still gets the new health; there is just no card to show it on.
  if (Card* card = hero.GetCard()) {
    card->SetHealth(hero.Health);
  }
}

void BoardSetup::HeroWeapon(engine::Scene& scene, const SetHeroWeapon& weapon) {
  Hero& hero = Run(scene, "hero weapon").GetHero();
  // Damage 0 means bare hands, and the weapon name is then not looked up at all.
  if (weapon.damage == 0) {
    hero.RemoveWeapon();
    return;
  }
  WeaponData record =
      Catalogue([&] { return WeaponRepository::Instance().GetWeapon(weapon.name); });
  // The record is a copy, so the catalogue keeps its own damage value.
  record.value = weapon.damage;
  hero.AddWeapon(record);
}

void BoardSetup::RunCoins(const SetRunCoins& coins) {
  CoinManager::Instance().Coins = coins.coins;
}

}  // namespace torchward
