#pragma once

#include <functional>
#include <string>

#include "board/encounter_handler.h"
#include "board/map_manager.h"
#include "combat/enemy_specials.h"
#include "combat/game_combat_world.h"
#include "engine/component.h"
#include "engine/life_token.h"
#include "engine/sequence.h"

namespace torchward {

namespace engine {
class Image;
class Label;
class Node;
}  // namespace engine

class Card;
class Hero;

// What happens on the board once the turn controller has accepted a move that is not a plain
// walk: fights (chests and last stands included), items, the choice between two weapons, the
// check for dead and hurt enemies after every fight and ability, loot in the middle of a card
// flip, the deferred conversions the specials and abilities ask for, and the hero's death.
// Every road ends with the busy flag lowered, except the death, which leaves the run. One on
// the "Game" screen, beside the turn controller, which it registers with on creation.
class EncounterFlow : public engine::Component, public EncounterHandler {
 public:
  // The weapon choice panel, set by the scene builder.
  engine::Node* panelChooseWeapon = nullptr;
  engine::Image* weaponImage1 = nullptr;
  engine::Image* weaponImage2 = nullptr;
  engine::Label* weaponDamage1 = nullptr;
  engine::Label* weaponDamage2 = nullptr;

  EncounterFlow();
  ~EncounterFlow() override;

  void FightEnemy(Card& cardTouched) override;
  void ConsumeItem(Card& cardTouched) override;
  void SetImagesAndDamageWeaponsPanel() override;
  void GrabWeapon() override;
  // Leaves the board's weapon: the hero walks over it and it is lost with its card.
  void NoGrabbingWeapon();

  // Turns every dead enemy (chests aside) into loot and lets every hurt one react.
  void TestAliveEnemies();

  // Flip the card and, in the middle of the flip, replace what it holds. The busy flag is
  // left alone.
  void CreateWeapon(Card& card);
  // The enemy of that name among the player's unlocked ones.
  void CreateEnemy(Card& card, const std::string& name);
  // The enemy of that name in the whole catalogue.
  void CreateEnemyNormalList(Card& card, const std::string& name);
  void CreateChest(Card& card);
  void CreateItem(Card& card, const std::string& name);

  // Gives up the run.
  void StartDie();
  // The tutorial's closing control: the board is free and the tutorial is not shown again.
  void TutorialFinished();

  EnemySpecials& Specials() { return specials_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  using Fill = std::function<void(Card&)>;

  void Fight(Card& cardTouched);
  void LastStand(Hero& hero);
  // The hero died: the ability is switched off and the run ends.
  void Die();
  void HidePanelAndWalkIn();

  engine::Sequence OpenChestSequence(engine::WeakRef<Card> cardTouched);
  // Lowers the busy flag at its end through the hold of the moment the enemy was beaten.
  engine::Sequence DropLootSequence(engine::WeakRef<Card> target, int coinAmount,
                                    MapManager::BoardHold hold);
  engine::Sequence RefillSequence(engine::WeakRef<Card> target, Fill fill);
  engine::Sequence DeathSequence();
  void StartRefill(Card& card, Fill fill);

  GameCombatWorld world_;
  EnemySpecials specials_;
};

}  // namespace torchward
