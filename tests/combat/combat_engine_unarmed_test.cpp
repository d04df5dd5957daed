// The combat rules for a hero without a weapon: what the hero loses, its effect after the
// blow (the last stands among them), and what the enemy loses; against a recording world.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "board/enemy.h"
#include "board/hero.h"
#include "combat/combat_engine.h"
#include "combat/recording_combat_world.h"

namespace torchward {
namespace {

using testing::FightCase;
using testing::InHand;
using testing::MakeEnemy;
using testing::MakeHero;
using testing::RecordingWorld;

// Checks fights in which the hero has no weapon and both sides pay with health, followed by
// whatever the hero's effect does about the health that is left. The table goes row by row through
// ExpectFight, each row with its own hero and enemy. The tests after it keep one hero through two
// fights, to show which effects are spent by use, or empty the weapon catalogue to make a summon
// fail. The raged flag links them: some effects set it and some are silenced by it.
const std::vector<FightCase>& UnarmedCases() {
  static const std::vector<FightCase> cases = {
      // Unarmed: the hero loses the enemy's health and the enemy the hero's.
      {"unarmed at 8 against 5",
       {.health = 8},
       {.health = 5},
       {.heroHealth = 3, .weapon = "unarmed", .calls = {"sound hero_hurt"}}},
      {"unarmed at 4 against 5: the hero dies and the enemy is left at 1",
       {.health = 4},
       {.health = 5},
       {.heroHealth = 0, .weapon = "unarmed", .enemyHealth = 1, .calls = {"sound hero_hurt"}}},
      {"Rage brings a dead hero back to full and marks it raged",
       {.health = 4, .effect = "Rage"},
       {.health = 5},
       {.heroHealth = 10,
        .weapon = "unarmed",
        .enemyHealth = 1,
        .raged = true,
        .calls = {"sound hero_hurt", "sound hero_hurt", "shake Knight", "slash Knight"}}},
      {"Rage answers a hero left at exactly 3",
       {.health = 8, .effect = "Rage"},
       {.health = 5},
       {.heroHealth = 10,
        .weapon = "unarmed",
        .raged = true,
        .calls = {"sound hero_hurt", "sound hero_hurt", "shake Knight", "slash Knight"}}},
      {"Rage waits while the hero has 4",
       {.health = 9, .effect = "Rage"},
       {.health = 5},
       {.heroHealth = 4, .weapon = "unarmed", .calls = {"sound hero_hurt"}}},
      {"Rage is spent once the hero is raged",
       {.health = 4, .effect = "Rage", .raged = true},
       {.health = 5},
       {.heroHealth = 0,
        .weapon = "unarmed",
        .enemyHealth = 1,
        .raged = true,
        .calls = {"sound hero_hurt"}}},
      {"NecroRage arms the hero with a fresh Necro axe and heals nothing",
       {.health = 6, .effect = "NecroRage"},
       {.health = 4},
       {.heroHealth = 2,
        .weapon = "Necro axe 5",
        .raged = true,
        .calls = {"sound hero_hurt", "sound hero_hurt", "slash Knight", "shake Knight",
                  "fetch Necro axe"}}},
      {"NecroRage is spent once the hero is raged",
       {.health = 6, .effect = "NecroRage", .raged = true},
       {.health = 4},
       {.heroHealth = 2, .weapon = "unarmed", .raged = true, .calls = {"sound hero_hurt"}}},
      {"DeadSummon shows itself and leaves the hero unraged",
       {.health = 6, .effect = "DeadSummon"},
       {.health = 4},
       {.heroHealth = 2,
        .weapon = "unarmed",
        .calls = {"sound hero_hurt", "sound hero_hurt", "slash Knight", "shake Knight"}}},
      {"DeadSummon is silent for a raged hero",
       {.health = 6, .effect = "DeadSummon", .raged = true},
       {.health = 4},
       {.heroHealth = 2, .weapon = "unarmed", .raged = true, .calls = {"sound hero_hurt"}}},
      {"SummonAxe arms a low hero with a fresh Axe",
       {.health = 6, .effect = "SummonAxe"},
       {.health = 4},
       {.heroHealth = 2,
        .weapon = "Axe 3",
        .calls = {"sound hero_hurt", "sound hero_hurt", "slash Knight", "fetch Axe"}}},
      {"SummonAxe arms a raged hero too",
       {.health = 6, .effect = "SummonAxe", .raged = true},
       {.health = 4},
       {.heroHealth = 2,
        .weapon = "Axe 3",
        .raged = true,
        .calls = {"sound hero_hurt", "sound hero_hurt", "slash Knight", "fetch Axe"}}},
      {"SummonAxe waits while the hero has 4",
       {.health = 8, .effect = "SummonAxe"},
       {.health = 4},
       {.heroHealth = 4, .weapon = "unarmed", .calls = {"sound hero_hurt"}}},
      {"Rogue pockets a coin every unarmed fight",
       {.health = 8, .effect = "Rogue"},
       {.health = 5},
       {.heroHealth = 3, .weapon = "unarmed", .coins = 1, .calls = {"sound hero_hurt", "coins 1"}}},
      {"Ratizate unarmed heals back what the rats took",
       {.health = 8, .effect = "Ratizate"},
       {.health = 2, .name = "Rats"},
       {.heroHealth = 8, .weapon = "unarmed", .calls = {"sound hero_hurt"}}},
      {"Ratizate unarmed against anything but rats is a plain fight",
       {.health = 8, .effect = "Ratizate"},
       {.health = 2},
       {.heroHealth = 6, .weapon = "unarmed", .calls = {"sound hero_hurt"}}},
      {"Death halves a blow of 7 to 3",
       {.health = 8, .effect = "Death"},
       {.health = 7},
       {.heroHealth = 5, .weapon = "unarmed", .calls = {"sound hero_hurt"}}},
      {"Death halves a blow of 4 to 2",
       {.health = 8, .effect = "Death"},
       {.health = 4},
       {.heroHealth = 6, .weapon = "unarmed", .calls = {"sound hero_hurt"}}},
      {"Death turns a blow of 3 into 1",
       {.health = 8, .effect = "Death"},
       {.health = 3},
       {.heroHealth = 7, .weapon = "unarmed", .calls = {"sound hero_hurt"}}},
      {"Death turns a blow of 2 into 1",
       {.health = 8, .effect = "Death"},
       {.health = 2},
       {.heroHealth = 7, .weapon = "unarmed", .calls = {"sound hero_hurt"}}},
      {"an immortal hero loses nothing, is mortal again, and hits with its whole health",
       {.health = 6, .immortal = true},
       {.health = 5},
       {.heroHealth = 6, .weapon = "unarmed", .calls = {"sound hero_hurt"}}},
      {"immortality comes before Death's halving",
       {.health = 6, .effect = "Death", .immortal = true},
       {.health = 9},
       {.heroHealth = 6, .weapon = "unarmed", .enemyHealth = 3, .calls = {"sound hero_hurt"}}},
      {"a low immortal hero still rages",
       {.health = 2, .effect = "Rage", .immortal = true},
       {.health = 5},
       {.heroHealth = 10,
        .weapon = "unarmed",
        .enemyHealth = 3,
        .raged = true,
        .calls = {"sound hero_hurt", "sound hero_hurt", "shake Knight", "slash Knight"}}},
      {"an Eater at 3 of 10 eats the blow and doubles to 6",
       {.health = 10},
       {.health = 3, .maxHealth = 10, .type = "Eater"},
       {.heroHealth = 7,
        .weapon = "unarmed",
        .enemyHealth = 6,
        .enemyHurt = false,
        .calls = {"sound hero_hurt"}}},
      {"an Eater doubles no further than its maximum",
       {.health = 10},
       {.health = 6, .maxHealth = 10, .type = "Eater"},
       {.heroHealth = 4,
        .weapon = "unarmed",
        .enemyHealth = 10,
        .enemyHurt = false,
        .calls = {"sound hero_hurt"}}},
      {"unarmed at the highest numbers there are",
       {.health = INT_MAX, .maxHealth = INT_MAX, .effect = "Ratizate"},
       {.health = INT_MAX, .name = "Rats"},
       {.heroHealth = INT_MAX, .weapon = "unarmed", .calls = {"sound hero_hurt"}}},
  };
  // Built on the first call and kept until the program ends, so the reference can be looped over
  // without a copy.
  return cases;
}

// Both losses are taken from the health before the blow. A hero of 8 against 5 ends at 3 and the
// enemy at 0; a hero of 4 against 5 dies, yet still leaves the enemy at 1. Immortality cancels the
// hero's loss once and is checked before Death, which halves the loss and drops the remainder, 7
// to 3 and 3 to 1. An Eater takes no harm and doubles up to its maximum: 3 becomes 6, but 6
// becomes 10.
TEST(CombatEngine, UnarmedFightsFollowTheRulesAndTheHerosEffect) {
  // The last stands look at the health after the blow and answer at 3 or less, so a hero left with
  // 4 gets nothing. Health spared by immortality counts too: the hero at 2 loses nothing and still
  // rages. Rage and NecroRage mark the hero as raged and are silent from then on, and DeadSummon
  // is silent for a raged hero without setting the mark itself. SummonAxe ignores the mark.
  for (const FightCase& c : UnarmedCases()) {
    // Where a last stand answers, the calls hold hero_hurt twice, once for the blow and once for
    // the effect. A single one means that the effect stayed out.
    testing::ExpectFight(c);
  }
}

TEST(CombatEngine, RageFiresOncePerRun) {
  // 4 against 5 brings the hero to 0, and Rage then lifts it to the full 10.
  Hero hero = MakeHero({.health = 4, .effect = "Rage"});
  RecordingWorld world;
  Enemy first = MakeEnemy({.health = 5});
  CombatEngine::BattleEntities(hero, first, world);
  // The second fight starts from this state, so its numbers mean nothing unless both checks hold.
  ASSERT_EQ(hero.Health, 10);
  ASSERT_TRUE(hero.isRaged);

  world.calls.clear();
  // An enemy of 8 brings the hero from 10 to 2, low enough for Rage to answer if the mark did not
  // stop it, and still alive.
  Enemy second = MakeEnemy({.health = 8});
  CombatEngine::BattleEntities(hero, second, world);
  EXPECT_EQ(hero.Health, 2);
  // One cry, for the blow. A second cry, a shake or a slash would mean that Rage had fired again.
  EXPECT_EQ(world.calls, std::vector<std::string>{"sound hero_hurt"});
}

// One hero goes through both fights without healing: 6 less 4 is 2, then 2 less 1 is 1. Both
// results are within the limit of 3.
TEST(CombatEngine, DeadSummonAnswersEveryLowFight) {
  Hero hero = MakeHero({.health = 6, .effect = "DeadSummon"});
  RecordingWorld world;
  // Down to 2, then to 1.
  for (int enemyHealth : {4, 1}) {
    SCOPED_TRACE(enemyHealth);
    // The world is shared by both fights, so the list is emptied to hold the calls of one fight at
    // a time.
    world.calls.clear();
    Enemy enemy = MakeEnemy({.health = enemyHealth});
    CombatEngine::BattleEntities(hero, enemy, world);
    EXPECT_EQ(world.calls, (std::vector<std::string>{"sound hero_hurt", "sound hero_hurt",
                                                     "slash Knight", "shake Knight"}));
    // The unset mark is what lets the effect answer again, since a raged hero gets no DeadSummon.
    EXPECT_FALSE(hero.isRaged);
  }
  EXPECT_EQ(hero.Health, 1);
}

TEST(CombatEngine, AWeaponMissingFromTheCatalogueIsLoggedAndTheFightGoesOn) {
  Hero hero = MakeHero({.health = 6, .effect = "SummonAxe"});
  Enemy enemy = MakeEnemy({.health = 4});
  RecordingWorld world;
  // The catalogue is emptied before the fight, so the request for the Axe finds nothing.
  world.catalogue.clear();

  CombatEngine::BattleEntities(hero, enemy, world);

  EXPECT_EQ(InHand(hero), "unarmed");
  // The blow stands although the summon fails: the hero goes from 6 to 2, and the enemy of 4 falls
  // to 0.
  EXPECT_EQ(hero.Health, 2);
  EXPECT_EQ(enemy.Health, 0);
  // The checks below index entries 3 and 4, so the test must stop here if the list is shorter. The
  // first three entries are the two cries and the slash that come before the fetch.
  ASSERT_EQ(world.calls.size(), 5u);
  EXPECT_EQ(world.calls[3], "fetch Axe");
  // Searching backwards from position 0 can match nowhere but at the start, so a result of 0 means
  // that the entry begins with this text. The rest of the message is left free.
  EXPECT_EQ(world.calls[4].rfind("log No weapon \"Axe\" to equip", 0), 0u) << world.calls[4];
}

}  // namespace
}  // namespace torchward
