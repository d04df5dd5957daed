/*
 * Carries an encounter from the card the player picked to its consequences: death, last stands,
 * loot, refilled cards and the hero's walk. CombatEngine changes the numbers first, and the flow
 * then reads them to choose what follows. Whatever takes time runs as a sequence that holds its
 * card by weak reference and looks it up again after each wait. The board stays busy during a
 * turn, so a road that neither walks the hero on nor ends the run has to let go of it, at once,
 * after a delay or when the loot has landed.
 */
#include "combat/encounter_flow.h"

#include <string>
#include <utility>
#include <vector>

#include "board/card.h"
#include "board/card_repository.h"
#include "board/enemy.h"
#include "board/hero.h"
#include "board/item.h"
#include "board/map_initializer_engine.h"
#include "board/map_manager.h"
#include "board/weapon.h"
#include "combat/combat_engine.h"
#include "combat/last_stand.h"
#include "combat/loot_rule.h"
#include "combat/try_step.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "profile/coin_manager.h"
#include "profile/user_settings_repository.h"

namespace torchward {
namespace {

constexpr double kFlipMiddleSeconds = 0.5;
constexpr double kAfterRefillSeconds = 0.1;
constexpr float kSurvivedFightSeconds = 1.0f;
constexpr double kChestStepSeconds = 0.3;
constexpr int kChestCoinAmount = 25;
constexpr const char* kChestOpenSprite = "Sprites/chest_open";

engine::Random& GameRandom() {
  return engine::Runtime::Current().GetRandom();
}

// The card must already be reset. coinAmount counts for EnemyCoins alone; ChestCoins draws its own
// amount between LootRule's limits.
void FillWithLoot(Card& card, Loot loot, int coinAmount) {
  MapInitializerEngine& deal = MapInitializerEngine::Instance();
  switch (loot) {
    case Loot::Weapon:
      deal.CreateWeapon(card, card.MapPosition);
      break;
    case Loot::Chest:
      deal.CreateChest(card, card.MapPosition);
      break;
    case Loot::HealthPotion:
      deal.CreateItem(card, card.MapPosition, "Health Potion");
      break;
    case Loot::ChestCoins:
      deal.CreateCoin(card, card.MapPosition,
                      GameRandom().Range(LootRule::kChestCoinsLow, LootRule::kChestCoinsHigh));
      break;
    case Loot::EnemyCoins:
      deal.CreateCoin(card, card.MapPosition, coinAmount);
      break;
  }
}

// The board's cards as they stand now; the walks below start sequences, never add or remove
// cards, but a copy keeps them safe if that ever changes.
std::vector<Card*> BoardCards() {
  return CardRepository::Instance().GetCards();
}

}  // namespace

EncounterFlow::EncounterFlow() : specials_(*this) {}
EncounterFlow::~EncounterFlow() = default;

void EncounterFlow::Awake() {
  MapManager::Instance().SetEncounters(this);
}

void EncounterFlow::OnDestroy() {
  // The manager may already be gone when the scene is torn down, so it is asked for without
  // insisting on one. Clearing the pointer keeps it from calling a destroyed flow.
  if (MapManager* manager = MapManager::TryInstance()) {
    manager->SetEncounters(nullptr);
  }
}

void EncounterFlow::FightEnemy(Card& cardTouched) {
  if (!TryStep("A fight", [&] { Fight(cardTouched); })) {
    // The road broke off before it could lower the busy flag: the board is let go after the
    // second a survived fight takes, and a dead hero still ends the run.
    if (MapManager::Instance().GetHero().IsAlive()) {
      MapManager::Instance().CouldDownBusy(kSurvivedFightSeconds);
    } else {
      Die();
    }
  }
}

void EncounterFlow::Fight(Card& cardTouched) {
  MapManager& manager = MapManager::Instance();
  Hero& hero = manager.GetHero();
  Enemy* enemy = cardTouched.GetEnemy();
  if (enemy == nullptr) {
    MapManager::FreeBoard();
    return;
  }
  // This inner step contains a failure of the rules alone: the checks for death, loot and the busy
  // flag below still run, on whatever numbers the battle left behind.
  TryStep("The fight's resolution", [&] { CombatEngine::BattleEntities(hero, *enemy, world_); });
  if (!hero.IsAlive()) {
    Die();
    return;
  }
  // TestAliveEnemies passes chests over, so a chest's loot comes from this sequence. It starts on
  // a knock whether or not the chest has health left.
  if (enemy->Name == "Chest") {
    StartSequence(OpenChestSequence(engine::MakeRef(cardTouched)));
  }
  // Read after the battle on purpose: a Rage or NecroRage hero that became raged during it skips
  // this step. The last stand must come before TestAliveEnemies, which drops the loot of the
  // enemies it kills.
  if (!hero.isRaged) {
    LastStand(hero);
  }
  TestAliveEnemies();
  // A beaten enemy's loot drop lowers the flag instead.
  if (enemy->IsAlive()) {
    // The enemy can still be read after loot was started, because the loot and refill sequences
    // reset a card only after their half-second wait.
    manager.CouldDownBusy(kSurvivedFightSeconds);
  }
}

void EncounterFlow::LastStand(Hero& hero) {
  const LastStandKind stand = LastStandFor(hero);
  if (stand == LastStandKind::None) {
    return;
  }
  for (Card* card : BoardCards()) {
    if (card->GetEntity() != ActiveEntity::Enemy || card->Name == "Chest") {
      continue;
    }
    // For vampires the enemies are not hurt: each one's card is refilled, and the new enemy
    // appears half a second later. Otherwise each enemy takes its whole health as damage, so one
    // with 7 left takes 7.
    if (stand == LastStandKind::Vampires) {
      CreateEnemy(*card, "Vampire");
    } else if (Enemy* enemy = card->GetEnemy()) {
      enemy->TakeDamage(enemy->Health);
    }
  }
  ApplyLastStandToHero(hero, stand);
}

void EncounterFlow::ConsumeItem(Card& cardTouched) {
  MapManager& manager = MapManager::Instance();
  Hero& hero = manager.GetHero();
  // A card without an item, or an item whose rules fail, changes nothing more here, and a living
  // hero still walks in, so the turn goes on.
  if (const Item* item = cardTouched.GetItem()) {
    TryStep("An item", [&] { CombatEngine::ConsumeItem(hero, *item, world_); });
  }
  // Spikes can kill, so the hero is checked before it is sent walking.
  if (hero.IsAlive()) {
    manager.StartMoveHeroToCard(cardTouched);
    return;
  }
  CoinManager::Instance().SaveCoins();
  UserSettingsRepository::Instance().Save();
  Die();
}

void EncounterFlow::SetImagesAndDamageWeaponsPanel() {
  MapManager& manager = MapManager::Instance();
  Card* weaponCard = manager.LastCardTouched();
  const Weapon* weapon = weaponCard != nullptr ? weaponCard->GetWeapon() : nullptr;
  if (weapon == nullptr) {
    // Nothing to choose between: the turn ends here rather than hold the board.
    MapManager::FreeBoard();
    return;
  }
  const Hero& hero = manager.GetHero();
  if (panelChooseWeapon != nullptr) {
    panelChooseWeapon->SetActive(true);
  }
  if (weaponImage1 != nullptr) {
    const Card* heroCard = hero.GetCard();
    weaponImage1->SetSprite(heroCard != nullptr ? heroCard->GetWeaponSprite() : std::string());
  }
  if (weaponImage2 != nullptr) {
    weaponImage2->SetSprite(weaponCard->GetSprite());
  }
  if (weaponDamage1 != nullptr) {
    weaponDamage1->SetText(std::to_string(hero.Damage()));
  }
  if (weaponDamage2 != nullptr) {
    weaponDamage2->SetText(std::to_string(weapon->Damage));
  }
}

void EncounterFlow::GrabWeapon() {
  MapManager& manager = MapManager::Instance();
  if (Card* weaponCard = manager.LastCardTouched()) {
    if (const Weapon* weapon = weaponCard->GetWeapon()) {
      // The weapon's numbers are copied to the hero before the walk starts, while the card still
      // holds the weapon. If that fails, the panel still closes and the hero walks in.
      TryStep("Taking a weapon",
              [&] { CombatEngine::GrabWeapon(manager.GetHero(), *weapon, world_); });
    }
  }
  HidePanelAndWalkIn();
}

// Declining leaves the hero's own weapon as it is, but the hero still moves onto the card.
void EncounterFlow::NoGrabbingWeapon() {
  HidePanelAndWalkIn();
}

void EncounterFlow::HidePanelAndWalkIn() {
  if (panelChooseWeapon != nullptr) {
    panelChooseWeapon->SetActive(false);
  }
  MapManager& manager = MapManager::Instance();
  if (Card* weaponCard = manager.LastCardTouched()) {
    manager.StartMoveHeroToCard(*weaponCard);
  } else {
    // The weapon's card is gone; there is nothing to walk into, so the turn ends here.
    MapManager::FreeBoard();
  }
}

// Settles the board after damage: the dead drop loot, and damaged survivors get their special
// reaction. The mark is cleared on every enemy visited, chests included, so one blow does not set
// off a second reaction at the next check.
void EncounterFlow::TestAliveEnemies() {
  for (Card* card : BoardCards()) {
    Enemy* enemy = card->GetEntity() == ActiveEntity::Enemy ? card->GetEnemy() : nullptr;
    if (enemy == nullptr) {
      continue;
    }
    const bool chest = enemy->Name == "Chest";
    if (!enemy->IsAlive() && !chest) {
      // The coin amount is the maximum health, since the current health is spent by now: a beaten
      // enemy with a maximum of 12 is worth 12 coins if the roll gives EnemyCoins.
      StartSequence(
          DropLootSequence(engine::MakeRef(*card), enemy->MaxHealth, MapManager::CurrentHold()));
    } else if (enemy->IsAlive() && !chest && enemy->isDamaged) {
      specials_.React(*enemy, *card);
    }
    enemy->isDamaged = false;
  }
}

engine::Sequence EncounterFlow::OpenChestSequence(engine::WeakRef<Card> cardTouched) {
  // The loot lets go of the fight's turn, not of one the player began after the fight's second.
  const MapManager::BoardHold hold = MapManager::CurrentHold();
  if (Card* card = cardTouched.Get()) {
    card->PlayEffect("shake");
  }
  co_await engine::Wait(kChestStepSeconds);
  if (Card* card = cardTouched.Get()) {
    card->SetSprite(kChestOpenSprite);
  }
  co_await engine::Wait(kChestStepSeconds);
  StartSequence(DropLootSequence(cardTouched, kChestCoinAmount, hold));
}

engine::Sequence EncounterFlow::DropLootSequence(engine::WeakRef<Card> target, int coinAmount,
                                                 MapManager::BoardHold hold) {
  if (Card* card = target.Get()) {
    card->FlipAnimation();
  }
  co_await engine::Wait(kFlipMiddleSeconds);
  // Drawn before the card is looked up, so a card that has vanished still uses up one number of
  // the game's random stream.
  const int roll = GameRandom().Range(LootRule::kRollLow, LootRule::kRollHigh);
  if (Card* card = target.Get()) {
    const Enemy* enemy = card->GetEntity() == ActiveEntity::Enemy ? card->GetEnemy() : nullptr;
    // Copied out before ResetCard, because the loot rule needs the type after the enemy has been
    // cleared from the card.
    const std::string typeEnemy = enemy != nullptr ? enemy->TypeEnemy : std::string();
    card->ResetCard();
    // A loot whose record cannot be found leaves the card empty; the flag still drops below.
    TryStep("A loot drop",
            [&] { FillWithLoot(*card, LootRule::For(typeEnemy, roll), coinAmount); });
  }
  co_await engine::Wait(kAfterRefillSeconds);
  // Outside the card check, so the turn is released even when the card is gone. The manager itself
  // may have gone during the waits.
  if (MapManager* manager = MapManager::TryInstance()) {
    manager->LetGo(hold);
  }
  co_await engine::NextFrame();
}

void EncounterFlow::StartRefill(Card& card, Fill fill) {
  StartSequence(RefillSequence(engine::MakeRef(card), std::move(fill)));
}

// Runs the same flip and swap as a loot drop but never touches the busy flag: whoever starts a
// refill must see to the board being let go. The fill is taken by value because it has to outlive
// the caller.
engine::Sequence EncounterFlow::RefillSequence(engine::WeakRef<Card> target, Fill fill) {
  if (Card* card = target.Get()) {
    card->FlipAnimation();
  }
  co_await engine::Wait(kFlipMiddleSeconds);
  if (Card* card = target.Get()) {
    card->ResetCard();
    TryStep("A card's refill", [&] { fill(*card); });
  }
  co_await engine::Wait(kAfterRefillSeconds);
  co_await engine::NextFrame();
}

void EncounterFlow::CreateWeapon(Card& card) {
  // The position is read when the fill runs, not when the refill is asked for.
  StartRefill(card,
              [](Card& c) { MapInitializerEngine::Instance().CreateWeapon(c, c.MapPosition); });
}

void EncounterFlow::CreateEnemy(Card& card, const std::string& name) {
  // The name is captured by copy: the fill runs half a second later, when the caller's string may
  // no longer exist.
  StartRefill(card, [name](Card& c) {
    MapInitializerEngine::Instance().CreateEnemy(c, c.MapPosition, name);
  });
}

void EncounterFlow::CreateEnemyNormalList(Card& card, const std::string& name) {
  StartRefill(card, [name](Card& c) {
    MapInitializerEngine::Instance().CreateEnemyNormalList(c, c.MapPosition, name);
  });
}

void EncounterFlow::CreateChest(Card& card) {
  StartRefill(card,
              [](Card& c) { MapInitializerEngine::Instance().CreateChest(c, c.MapPosition); });
}

void EncounterFlow::CreateItem(Card& card, const std::string& name) {
  StartRefill(card, [name](Card& c) {
    MapInitializerEngine::Instance().CreateItem(c, c.MapPosition, name);
  });
}

void EncounterFlow::Die() {
  // The ability is locked before the death sequence starts; StartDie runs the same sequence
  // without this lock.
  MapManager::Instance().LockAbility();
  StartSequence(DeathSequence());
}

void EncounterFlow::StartDie() {
  StartSequence(DeathSequence());
}

// Saves before the first wait, so the coins do not depend on the animation running to its end. The
// cards then shrink one after another: with nine cards the next scene is loaded after about 0.3 +
// 9 * 0.1 + 0.2 = 1.4 seconds.
engine::Sequence EncounterFlow::DeathSequence() {
  engine::Log::Plain("Me muero");
  world_.PlaySound("hero_death");
  // A save that fails must not keep the player on a dead board.
  TryStep("Saving the run", [] {
    CoinManager::Instance().SaveCoins();
    UserSettingsRepository::Instance().Save();
  });
  co_await engine::Wait(0.3);
  // Weak references, because a card may be destroyed during the waits between one shrink and the
  // next.
  std::vector<engine::WeakRef<Card>> cards;
  for (Card* card : BoardCards()) {
    cards.push_back(engine::MakeRef(*card));
  }
  for (const engine::WeakRef<Card>& ref : cards) {
    if (Card* card = ref.Get()) {
      GetRuntime().Tweens().Scale(card->GetNode(), {0, 0, 0}, 0.4);
    }
    // Waited even for a card that is gone, so the length of the sequence depends on the count
    // taken at its start.
    co_await engine::Wait(0.1);
  }
  co_await engine::Wait(0.2);
  // Played from here, where the player's effects volume is already set, and heard as the
  // game-over screen opens.
  world_.PlaySound("game_over");
  GetRuntime().Scenes().LoadScene("GameOver");
}

void EncounterFlow::TutorialFinished() {
  // The board is let go before the profile is written, so play does not hang on the save.
  MapManager::FreeBoard();
  UserSettingsRepository& profile = UserSettingsRepository::Instance();
  profile.UserData.tutorialDone = true;
  profile.Save();
}

}  // namespace torchward
