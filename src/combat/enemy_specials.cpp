/*
 * Looks up an enemy's reaction by its name and carries it out. Healing acts on the enemy directly,
 * while splitting and raising spikes share one walk over the board that hands each chosen card to
 * the encounter flow for refilling. Choosing a reaction is kept apart from performing it, so the
 * move preview can name the outcome through ReactionOf without changing anything.
 */
#include "combat/enemy_specials.h"

#include <vector>

#include "board/card.h"
#include "board/card_repository.h"
#include "board/enemy.h"
#include "board/map_manager.h"
#include "combat/encounter_flow.h"
#include "engine/runtime.h"
#include "services/audio_manager.h"

namespace torchward {
namespace {

// One time in five (a roll of 0 to 19 out of 0 to 99) the minotaur lord raises spikes.
constexpr int kRoarRollHigh = 19;

// Holds the board's input while a conversion picks its cards; lowered however the walk ends.
class MonsterSkillHold {
 public:
  explicit MonsterSkillHold(MapManager& manager) : manager_(manager) {
    manager_.StartMonsterSkill();
  }
  ~MonsterSkillHold() { manager_.EndMonsterSkill(); }
  // A copy would call EndMonsterSkill a second time for a single StartMonsterSkill.
  MonsterSkillHold(const MonsterSkillHold&) = delete;
  MonsterSkillHold& operator=(const MonsterSkillHold&) = delete;

 private:
  MapManager& manager_;
};

}  // namespace

EnemySpecials::Reaction EnemySpecials::ReactionOf(const std::string& enemyName) {
  if (enemyName == "Worm demon") {
    return Reaction::Split;
  }
  if (enemyName == "Wogol") {
    return Reaction::HealToFull;
  }
  if (enemyName == "Lord minotaur") {
    return Reaction::MayRaiseSpikes;
  }
  return Reaction::None;
}

void EnemySpecials::React(Enemy& enemy, Card& card) {
  switch (ReactionOf(enemy.Name)) {
    case Reaction::Split:
      SwampyDuplicate(1, enemy.Name, card);
      break;
    case Reaction::HealToFull:
      enemy.Heal(enemy.MaxHealth);
      break;
    case Reaction::MayRaiseSpikes:
      if (engine::Runtime::Current().GetRandom().Range(0, 99) <= kRoarRollHigh) {
        AudioManager::Instance().PlaySound("Dragon_Roar", true);
        card.PlayEffect("shake");
        CreateSpikesDragon(1, "Spikes", card);
      }
      break;
    case Reaction::None:
      break;
  }
}

void EnemySpecials::SwampyDuplicate(int count, const std::string& enemyName, const Card& cardPos) {
  ConvertCards(count, enemyName, cardPos, "Coin", "Chest", Conversion::Enemy);
}

void EnemySpecials::CreateSpikesDragon(int count, const std::string& enemyName,
                                       const Card& cardPos) {
  ConvertCards(count, enemyName, cardPos, "Spikes", "Lord minotaur", Conversion::Item);
}

void EnemySpecials::ConvertCards(int count, const std::string& name, const Card& cardPos,
                                 std::string_view sparedName1, std::string_view sparedName2,
                                 Conversion conversion) {
  MonsterSkillHold hold(MapManager::Instance());
  // The walk runs over its own copy of the list, so a refill that changes the registry cannot
  // upset the loop.
  const std::vector<Card*> cards = CardRepository::Instance().GetCards();
  for (Card* card : cards) {
    if (count <= 0) {
      break;
    }
    // The struck card is recognised by its board position, the spared ones by the name they carry
    // at this moment.
    if (card->GetEntity() == ActiveEntity::Hero || card->MapPosition == cardPos.MapPosition ||
        card->Name == sparedName1 || card->Name == sparedName2) {
      continue;
    }
    if (conversion == Conversion::Enemy) {
      encounters_.CreateEnemy(*card, name);
    } else {
      encounters_.CreateItem(*card, name);
    }
    // Only converted cards use up the count. With a count of 1 and a board of hero, coin heap,
    // rat, rat, the first two are passed over, the first rat is converted and the walk stops; with
    // too few fitting cards it simply ends early.
    --count;
  }
}

}  // namespace torchward
