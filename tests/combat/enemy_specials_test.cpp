// The reactions of hurt enemies on a real board: the worm demon's split into the first card
// that qualifies, the wogol's heal, and the minotaur lord's spikes under a seeded random
// source; the enemy-special flag is down again once a conversion has picked its cards.
#include "combat/enemy_specials.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "combat/encounter_board.h"
#include "engine/random.h"
#include "services/audio_manager.h"

namespace torchward {
namespace {

using engine::Key;
using testing::EncounterBoard;
using testing::Holds;
using testing::kFrame;

// What every card holds, in board order.
std::vector<std::string> Board(EncounterBoard& run) {
  // The outer loop is x, so the list runs (0, 0), (0, 1), (0, 2), (1, 0) and so on, with the
  // hero's middle card as the fifth entry. The conversions choose their cards in this same order.
  std::vector<std::string> held;
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 3; ++y) {
      held.push_back(Holds(run.At(x, y)));
    }
  }
  return held;
}

TEST(EnemySpecials, AHurtWormDemonTakesOverTheFirstCardThatIsNotTheHeroItselfACoinOrAChest) {
  EncounterBoard run;
  // The sword takes the worm from 6 to 3, hurt but alive, so it splits. Each card before the
  // weapon is ruled out for its own reason: the coin at (0, 0), the worm at (0, 1), the chest at
  // (0, 2). The weapon's card fills the count, so the goblin stays.
  run.PutItem(0, 0, 5, "Coin", "Coin");
  Enemy& worm = run.PutEnemy(0, 1, 6, "Worm demon", "Demon");
  run.PutChest(0, 2);
  run.PutWeapon(1, 0, 4, "Axe");
  run.PutEnemy(1, 2, 5, "Goblin");
  run.Press(Key::kUp);
  EXPECT_EQ(worm.Health, 3);
  EXPECT_FALSE(run.manager->monsterSkill) << "lowered as soon as the cards are chosen";

  run.Seconds(0.5 + kFrame);
  // The weapon, not a card next to the worm, is the first in board order that qualifies.
  EXPECT_EQ(Board(run),
            (std::vector<std::string>{"Coin", "Worm demon", "Chest", "Worm demon", "hero", "Goblin",
                                      "nothing", "nothing", "nothing"}));
  EXPECT_NEAR(run.SecondsUntilFree(), 1.0 - (0.5 + kFrame), kFrame);
}

TEST(EnemySpecials, AWormDemonKilledOutrightLeavesLootAndDoesNotSplit) {
  EncounterBoard run;
  // Damage of 6 matches the worm's health. Empty cards do qualify, as the area hit's test shows,
  // so a split here would put a second worm demon at (0, 0).
  run.ArmHero("Sword", 6);
  run.PutEnemy(0, 1, 6, "Worm demon", "Demon");
  run.Press(Key::kUp);
  run.Seconds(0.6 + kFrame);
  EXPECT_EQ(Board(run), (std::vector<std::string>{"nothing", "Coin", "nothing", "nothing", "hero",
                                                  "nothing", "nothing", "nothing", "nothing"}));
}

TEST(EnemySpecials, AWormDemonWithNothingToTakeOverLeavesTheBoardAndItsInputAlone) {
  EncounterBoard run;
  const std::vector<std::pair<int, int>> others = {{0, 0}, {0, 2}, {1, 0}, {1, 2},
                                                   {2, 0}, {2, 1}, {2, 2}};
  for (std::size_t i = 0; i < others.size(); ++i) {
    const auto [x, y] = others[i];
    // Coins and chests alternate over the seven cards, so none is left that qualifies. The casts
    // are needed because PutItem and PutChest return references to different types, which the
    // conditional operator cannot bring together.
    i % 2 == 0 ? static_cast<void>(run.PutItem(x, y, 5, "Coin", "Coin"))
               : static_cast<void>(run.PutChest(x, y));
  }
  run.PutEnemy(0, 1, 6, "Worm demon", "Demon");
  const std::vector<std::string> before = Board(run);
  run.Press(Key::kUp);
  EXPECT_FALSE(run.manager->monsterSkill);
  EXPECT_NEAR(run.SecondsUntilFree(), 1.0, kFrame);
  EXPECT_EQ(Board(run), before);
}

TEST(EnemySpecials, AnAreaHitMakesAWormDemonBesideTheHeroSplitToo) {
  EncounterBoard run;
  // The key fights the goblin, and the hammer's area reaches the worm as well, taking 2 off its 6.
  // The empty card at (0, 0) is the first that qualifies, so the split lands there.
  run.ArmHero("Big Hammer", 2);
  run.PutEnemy(0, 1, 9, "Goblin");
  Enemy& worm = run.PutEnemy(1, 0, 6, "Worm demon", "Demon");
  run.Press(Key::kUp);
  EXPECT_EQ(worm.Health, 4);
  run.Seconds(0.5 + kFrame);
  EXPECT_EQ(Holds(run.At(0, 0)), "Worm demon");
}

TEST(EnemySpecials, AWogolHealsBackToFullUnlessItDiesInOneTurn) {
  struct Case {
    int heroDamage;
    const char* after;
    int healthAfter;
  };
  // A hit of 5 would leave 4, but the heal brings the wogol back to 9 within the same frame. A hit
  // of 9 kills it, and the dead do not heal.
  for (const Case& c : {Case{5, "Wogol", 9}, Case{9, "Coin", 0}}) {
    SCOPED_TRACE(c.heroDamage);
    EncounterBoard run;
    run.ArmHero("Sword", c.heroDamage);
    Enemy& wogol = run.PutEnemy(0, 1, 9, "Wogol", "Troll");
    run.Press(Key::kUp);
    EXPECT_EQ(wogol.Health, c.healthAfter);
    EXPECT_EQ(run.At(0, 1).HealthText(), c.healthAfter > 0 ? "9" : "");
    EXPECT_FALSE(wogol.isDamaged) << "the check clears the mark";
    run.Seconds(0.6 + kFrame);
    EXPECT_EQ(Holds(run.At(0, 1)), c.after);
  }
}

TEST(EnemySpecials, AHurtMinotaurLordRoarsAndRaisesSpikesOneRollInFive) {
  struct Case {
    int roll;
    bool roars;
  };
  // The rolls lie at both ends of the range and on either side of the boundary: 0 to 19 is twenty
  // in a hundred, one in five.
  for (const Case& c : {Case{0, true}, Case{19, true}, Case{20, false}, Case{99, false}}) {
    SCOPED_TRACE("a roll of " + std::to_string(c.roll));
    EncounterBoard run;
    run.PutItem(0, 0, 4, "Spikes", "Spikes");
    run.PutEnemy(0, 1, 20, "Lord minotaur", "Minotaur");
    run.PutEnemy(0, 2, 20, "Lord minotaur", "Minotaur");
    run.PutEnemy(1, 0, 5, "Goblin");
    const int wanted = c.roll;
    run.game.runtime.GetRandom().Seed(
        testing::SeedWhoseFirstRoll([wanted](int roll) { return roll == wanted; }));
    run.Press(Key::kUp);
    // Searching backwards from position 0 can match there alone, so this is a prefix test.
    // Compared with the expected answer, it also demands that the failed rolls end on some other
    // sound.
    EXPECT_EQ(AudioManager::Instance().LastPlayed().rfind("Dragon_Roar", 0) == 0, c.roars)
        << AudioManager::Instance().LastPlayed();
    EXPECT_FALSE(run.manager->monsterSkill);

    run.Seconds(0.5 + kFrame);
    // Spikes and the other lord are passed over; the goblin after them takes the spikes.
    EXPECT_EQ(Holds(run.At(1, 0)), c.roars ? "Spikes" : "Goblin");
    EXPECT_EQ(Holds(run.At(0, 0)), "Spikes");
    EXPECT_EQ(Holds(run.At(0, 2)), "Lord minotaur");
    if (c.roars) {
      ASSERT_NE(run.At(1, 0).GetItem(), nullptr);
      EXPECT_EQ(run.At(1, 0).GetItem()->Effect, "Spikes");
    }
  }
}

TEST(EnemySpecials, AConversionTakesNoMoreCardsThanItsCount) {
  EncounterBoard run;
  // Called directly, without a turn. The card passed in is skipped although it is empty; (0, 1)
  // and (0, 2) use up the count of 2, so (1, 0) stays empty too.
  run.flow->Specials().CreateSpikesDragon(2, "Spikes", run.At(0, 0));
  run.Seconds(0.5 + kFrame);
  EXPECT_EQ(Board(run), (std::vector<std::string>{"nothing", "Spikes", "Spikes", "nothing", "hero",
                                                  "nothing", "nothing", "nothing", "nothing"}));
}

}  // namespace
}  // namespace torchward
