#pragma once

#include <string>
#include <string_view>

namespace torchward {

class Card;
class Enemy;
class EncounterFlow;

// The reactions of the enemies that answer a hit they survive: a "Worm demon" splits into
// another card, a "Wogol" heals back to full, and a "Lord minotaur" sometimes roars and raises
// spikes. The dead-enemy check of the encounter flow calls React for every living enemy that
// took damage since the last check. The conversions only start the flow's card refills, which
// land in the middle of each card's flip; `monsterSkill` holds the board's input while they
// choose their cards.
class EnemySpecials {
 public:
  enum class Reaction { None, Split, HealToFull, MayRaiseSpikes };

  explicit EnemySpecials(EncounterFlow& encounters) : encounters_(encounters) {}

  // How an enemy of that name answers a hit it survives.
  static Reaction ReactionOf(const std::string& enemyName);

  // The reaction of a hurt, living enemy on its card, if its name has one.
  void React(Enemy& enemy, Card& card);

  // Turns up to count other cards (in board order, whatever they hold, but never the hero's,
  // cardPos's own, a coin heap or a chest) into the enemy of that name.
  void SwampyDuplicate(int count, const std::string& enemyName, const Card& cardPos);
  // The same with the item of that name; the cards spared are spikes and minotaur lords.
  void CreateSpikesDragon(int count, const std::string& enemyName, const Card& cardPos);

 private:
  enum class Conversion { Enemy, Item };

  void ConvertCards(int count, const std::string& name, const Card& cardPos,
                    std::string_view sparedName1, std::string_view sparedName2,
                    Conversion conversion);

  EncounterFlow& encounters_;
};

}  // namespace torchward
