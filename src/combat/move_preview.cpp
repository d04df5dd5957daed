#include "combat/move_preview.h"

#include <algorithm>
#include <list>

#include "board/card.h"
#include "board/card_repository.h"
#include "board/enemy.h"
#include "board/hero.h"
#include "board/item.h"
#include "board/map_manager.h"
#include "board/weapon.h"
#include "combat/combat_engine.h"
#include "combat/enemy_specials.h"
#include "combat/last_stand.h"
#include "combat/preview_combat_world.h"

namespace torchward {
namespace {

bool IsBossType(const std::string& type) {
  return type == "BossZombie" || type == "BossDemon" || type == "BossOrc";
}

// The fight on copies, followed by what the encounter flow does after it on the board: the
// last stand, then the reaction of the enemy if it lives on hurt.
void PreviewFight(Hero& hero, const Card& target, PreviewCombatWorld& world, MoveOutcome& outcome) {
  // Every enemy of the board, copied and placed, so that area attacks strike as they would;
  // a list keeps each copy where the world points at it.
  std::list<Enemy> copies;
  Enemy* fought = nullptr;
  for (const Card* card : CardRepository::Instance().GetCards()) {
    const Enemy* enemy = card->GetEntity() == ActiveEntity::Enemy ? card->GetEnemy() : nullptr;
    if (enemy == nullptr) {
      continue;
    }
    Enemy& copy = copies.emplace_back(*enemy);
    copy.SetCard(nullptr);
    world.AddEnemy(copy, card->MapPosition);
    if (card == &target) {
      fought = &copy;
    }
  }
  if (fought == nullptr) {
    return;
  }
  const bool chest = fought->Name == "Chest";
  CombatEngine::BattleEntities(hero, *fought, world);
  if (hero.IsAlive()) {
    const LastStandKind stand = LastStandFor(hero);
    if (stand == LastStandKind::Fury && !chest) {
      fought->TakeDamage(fought->Health);
      outcome.notes.emplace_back("lastStandFury");
    } else if (stand == LastStandKind::Vampires && !chest) {
      outcome.notes.emplace_back("vampires");
    }
    ApplyLastStandToHero(hero, stand);
  }
  if (chest) {
    outcome.notes.emplace_back("chestLoot");
  } else if (fought->IsAlive() && fought->isDamaged) {
    switch (EnemySpecials::ReactionOf(fought->Name)) {
      case EnemySpecials::Reaction::HealToFull:
        fought->Heal(fought->MaxHealth);
        outcome.notes.emplace_back("healsToFull");
        break;
      case EnemySpecials::Reaction::Split:
        outcome.notes.emplace_back("splits");
        break;
      case EnemySpecials::Reaction::MayRaiseSpikes:
        outcome.notes.emplace_back("mayRaiseSpikes");
        break;
      case EnemySpecials::Reaction::None:
        break;
    }
  } else if (!fought->IsAlive() && IsBossType(fought->TypeEnemy)) {
    outcome.notes.emplace_back("bossLoot");
  }
  outcome.enemyHealthAfter = fought->Health;
}

}  // namespace

std::optional<MoveOutcome> PreviewMoveOnCopies(const Hero& hero, const Card& target) {
  if (target.GetEntity() == ActiveEntity::Hero) {
    return std::nullopt;
  }
  MoveOutcome outcome;
  outcome.pos = target.MapPosition;
  Hero self = hero;
  // Cut loose from the hero's card, so that nothing the rules do to the copy shows there.
  self.SetCard(nullptr);
  PreviewCombatWorld world;
  world.Place(self, hero.MapPosition());
  switch (target.GetEntity()) {
    case ActiveEntity::Enemy:
      PreviewFight(self, target, world, outcome);
      break;
    case ActiveEntity::Item:
      if (const Item* item = target.GetItem()) {
        CombatEngine::ConsumeItem(self, *item, world);
      }
      break;
    case ActiveEntity::Weapon:
      if (const Weapon* weapon = target.GetWeapon()) {
        outcome.weaponChoice = hero.Damage() != 0;
        CombatEngine::GrabWeapon(self, *weapon, world);
      }
      break;
    case ActiveEntity::None:
    case ActiveEntity::Hero:
      break;
  }
  outcome.healthAfter = self.Health;
  if (self.Weapon && self.Damage() != 0) {
    outcome.weaponAfter = self.Weapon->name;
  }
  outcome.damageAfter = self.Damage();
  outcome.coinsGained = world.CoinsGained();
  outcome.healingGained = std::max(0, self.Health - hero.Health);
  outcome.lethal = !self.IsAlive();
  return outcome;
}

void MovePreview::Awake() {
  MapManager::Instance().SetPreviewer(this);
}

void MovePreview::OnDestroy() {
  if (MapManager* manager = MapManager::TryInstance()) {
    manager->SetPreviewer(nullptr);
  }
}

}  // namespace torchward
