/*
 * Copies the live board into a RunSnapshot and puts such a snapshot back onto a board. Capturing
 * and applying both walk the card repository in its own order, so the index is what ties a saved
 * card to a live one. Each card goes back in layers: place, contents, then face. The random
 * source's state is not handled here; the run keeper adds it when saving and reads it back after
 * ApplyRun has succeeded.
 */
#include "screens/run/run_keeper_board.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "board/board_layout.h"
#include "board/card.h"
#include "board/card_repository.h"
#include "board/enemy.h"
#include "board/hero.h"
#include "board/item.h"
#include "board/map_manager.h"
#include "board/weapon.h"
#include "engine/node.h"
#include "engine/ui/button.h"
#include "profile/coin_manager.h"

namespace torchward {
namespace {

CardSnapshot CaptureCard(const Card& card) {
  CardSnapshot shot;
  // The position is held in floats, so it is rounded rather than cut: 1.9999 becomes row 2, where
  // a plain cast would give 1.
  shot.row = static_cast<int>(std::lround(card.MapPosition.x));
  shot.column = static_cast<int>(std::lround(card.MapPosition.y));
  shot.kind = card.GetEntity();
  shot.isHeroCard = card.IsHeroCard;
  shot.name = card.Name;
  shot.damage = card.Damage;
  shot.value = card.Value;
  shot.health = card.Health;
  shot.maxHealth = card.MaxHealth;
  shot.sprite = card.GetSprite();
  shot.weaponSprite = card.GetWeaponSprite();
  shot.idle = card.HasIdleAnimation();
  // Only the contents matching the card's kind are captured; the other optionals stay empty.
  if (const Enemy* enemy = shot.kind == ActiveEntity::Enemy ? card.GetEnemy() : nullptr) {
    shot.enemy = EnemySnapshot{.health = enemy->Health,
                               .maxHealth = enemy->MaxHealth,
                               .name = enemy->Name,
                               .tier = enemy->Tier,
                               .typeEnemy = enemy->TypeEnemy,
                               .sprite = enemy->Sprite};
  }
  if (const Item* item = shot.kind == ActiveEntity::Item ? card.GetItem() : nullptr) {
    shot.item = ItemSnapshot{
        .value = item->Value, .name = item->Name, .effect = item->Effect, .sprite = item->Sprite};
  }
  if (const Weapon* weapon = shot.kind == ActiveEntity::Weapon ? card.GetWeapon() : nullptr) {
    shot.weapon = WeaponSnapshot{.damage = weapon->Damage,
                                 .name = weapon->Name,
                                 .effect = weapon->Effect,
                                 .sprite = weapon->Sprite,
                                 .soundPrefix = weapon->SoundPrefix};
  }
  return shot;
}

HeroSnapshot CaptureHero(const Hero& hero) {
  return {.sprite = hero.Sprite,
          .health = hero.Health,
          .maxHealth = hero.MaxHealth,
          .name = hero.Name,
          .isDamaged = hero.isDamaged,
          .weapon = hero.Weapon,
          .effect = hero.Effect,
          .isRaged = hero.isRaged,
          .isImmortal = hero.isImmortal};
}

// The hero's fields are filled before the hero and card are linked, so card.Init receives the
// saved values and not those of the hero set up for a new run.
void PutHero(const HeroSnapshot& shot, Hero& hero, Card& card) {
  hero.Sprite = shot.sprite;
  hero.Health = shot.health;
  hero.MaxHealth = shot.maxHealth;
  hero.Name = shot.name;
  hero.isDamaged = shot.isDamaged;
  hero.Weapon = shot.weapon;
  hero.Effect = shot.effect;
  hero.isRaged = shot.isRaged;
  hero.isImmortal = shot.isImmortal;
  hero.SetCard(&card);
  card.Init(hero);
}

// The contents named by the kind must be present in the snapshot, since the optionals are
// dereferenced directly. Each new object is initialised with a reference to its card first and
// then moved into that card, which owns it from there on.
void PutEntity(const CardSnapshot& shot, const HeroSnapshot& heroShot, Card& card, Hero& hero) {
  switch (shot.kind) {
    case ActiveEntity::Enemy: {
      const EnemySnapshot& held = *shot.enemy;
      auto enemy = std::make_unique<Enemy>();
      enemy->Init(held.health, held.tier, held.name, held.sprite, held.typeEnemy, card);
      // Init is given only the current health, so the maximum is set separately: an enemy saved at
      // 3 of 8 gets its 3 through Init and its 8 here.
      enemy->MaxHealth = held.maxHealth;
      card.Init(std::move(enemy));
      break;
    }
    case ActiveEntity::Item: {
      const ItemSnapshot& held = *shot.item;
      auto item = std::make_unique<Item>();
      item->Init(held.value, held.name, held.effect, held.sprite, card);
      card.Init(std::move(item));
      break;
    }
    case ActiveEntity::Weapon: {
      const WeaponSnapshot& held = *shot.weapon;
      auto weapon = std::make_unique<Weapon>();
      weapon->Init(held.damage, held.name, held.effect, held.sprite, held.soundPrefix, card);
      card.Init(std::move(weapon));
      break;
    }
    // The hero is restored only through the card that holds it. A snapshot without a card of this
    // kind would leave the hero as it was.
    case ActiveEntity::Hero:
      PutHero(heroShot, hero, card);
      break;
    case ActiveEntity::None:
      break;
  }
}

// The card's own face as it was, which its contents alone do not tell (a chest shown opened,
// the picture of a weapon picked up from the board in the hero's hand).
void PutFace(const CardSnapshot& shot, Card& card) {
  card.SetName(shot.name);
  card.SetSprite(shot.sprite);
  card.SetWeaponSprite(shot.weaponSprite);
  card.SetValue(shot.value);
  card.SetDamage(shot.damage);
  card.SetHealth(shot.health);
  card.MaxHealth = shot.maxHealth;
}

// The order matters: the reset must come before the contents are put in, and the face goes last so
// that the saved name, pictures and numbers replace whatever the contents' Init calls put on the
// card.
void PutCard(const CardSnapshot& shot, const HeroSnapshot& heroShot, Card& card, Hero& hero) {
  card.MapPosition = BoardPosition{static_cast<float>(shot.row), static_cast<float>(shot.column)};
  card.GetNode().SetWorldPosition(BoardLayout::WorldPoint(card.MapPosition));
  card.IsHeroCard = shot.isHeroCard;
  // A card of the screen starts empty and breathing; the reset stops the breath of a card
  // whose breath had stopped.
  if (!shot.idle) {
    card.ResetCard();
  }
  PutEntity(shot, heroShot, card, hero);
  PutFace(shot, card);
}

}  // namespace

// The run keeper compares two captures, together with the random source, to decide whether a save
// is needed. A board value that is not captured here is therefore not restored, and a change to it
// alone causes no save.
RunSnapshot CaptureRun(MapManager& manager, std::int32_t turns) {
  RunSnapshot snapshot;
  for (const Card* card : CardRepository::Instance().GetCards()) {
    snapshot.cards.push_back(CaptureCard(*card));
  }
  snapshot.hero = CaptureHero(manager.GetHero());
  snapshot.couldDownHability = manager.couldDownHability;
  snapshot.couldDownAd = manager.couldDownAd;
  const CoinManager& wallet = CoinManager::Instance();
  snapshot.coins = wallet.Coins;
  snapshot.gems = wallet.Gems;
  snapshot.turns = turns;
  return snapshot;
}

void ApplyRun(const RunSnapshot& snapshot, MapManager& manager) {
  const std::vector<Card*> cards = CardRepository::Instance().GetCards();
  // Checked before anything is touched, because cards are paired by index. The exception reaches
  // RestoreRun, which resets the cards, sets the file aside and lets a new run be dealt.
  if (cards.size() != snapshot.cards.size()) {
    throw std::runtime_error("the saved run has " + std::to_string(snapshot.cards.size()) +
                             " cards and the board " + std::to_string(cards.size()));
  }
  for (std::size_t i = 0; i < cards.size(); ++i) {
    PutCard(snapshot.cards[i], snapshot.hero, *cards[i], manager.GetHero());
  }
  manager.couldDownHability = snapshot.couldDownHability;
  manager.couldDownAd = snapshot.couldDownAd;
  manager.ShowCooldown();
  // The ability can be pressed only at a cooldown of exactly 0; a run saved with 2 left comes back
  // with the button disabled.
  if (manager.habilityButton != nullptr) {
    manager.habilityButton->SetInteractable(manager.couldDownHability == 0);
  }
  // The wallet comes last, so an exception thrown while the cards are being put back leaves its
  // counters unchanged for the new run.
  CoinManager& wallet = CoinManager::Instance();
  wallet.Coins = snapshot.coins;
  wallet.Gems = snapshot.gems;
}

}  // namespace torchward
