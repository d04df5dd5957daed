// The combat rules against a world that records what they ask for: armed fights with every
// weapon effect, enemy type and named exception, chests, the consumables and the weapon
// pick-up. The entities have no cards, except in the last tests, which read a card.
#include "combat/combat_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "board/card.h"
#include "board/enemy.h"
#include "board/hero.h"
#include "board/item.h"
#include "board/weapon.h"
#include "combat/board_test_support.h"
#include "combat/recording_combat_world.h"
#include "support/game_fixture.h"

namespace torchward {
namespace {

using testing::Arm;
using testing::FightCase;
using testing::InHand;
using testing::MakeEnemy;
using testing::MakeHero;
using testing::RecordingWorld;

// Runs the combat rules on plain heroes, enemies and items, then compares the state left behind
// and the ordered list of requests the recording world received. The table gives ExpectFight one
// row at a time: a hero, an enemy and the outcome. Skeleton breakers, consumables and the weapon
// pick-up have tests of their own, which call CombatEngine directly. The last two tests use a real
// board, because the chest rule and the card that area fire spares depend on the card the enemy
// lies on.
const std::vector<FightCase>& ArmedCases() {
  static const std::vector<FightCase> cases = {
      // Armed: the wear amount is what the weapon loses and the enemy takes.
      {"a weapon of 7 kills an enemy of 3 and keeps 4",
       {.weapon = Arm("Sword", 7)},
       {.health = 3},
       {.heroHealth = 10, .weapon = "Sword 4", .calls = {"sound blade", "slash Goblin"}}},
      {"a weapon of 2 wears out on an enemy of 5",
       {.weapon = Arm("Sword", 2)},
       {.health = 5},
       {.heroHealth = 10,
        .weapon = "unarmed",
        .enemyHealth = 3,
        .calls = {"sound blade", "slash Goblin"}}},
      {"an armed fight never costs the hero health nor its immortality",
       {.health = 2, .weapon = Arm("Sword", 2), .immortal = true},
       {.health = 9},
       {.heroHealth = 2,
        .weapon = "unarmed",
        .enemyHealth = 7,
        .immortal = true,
        .calls = {"sound blade", "slash Goblin"}}},
      {"Killer takes the enemy's whole health and wears by what it had left",
       {.weapon = Arm("Dagger", 3, "Killer")},
       {.health = 10},
       {.heroHealth = 10, .weapon = "unarmed", .calls = {"sound blade", "slash Goblin"}}},
      {"Gold pays the wear amount in coins",
       {.weapon = Arm("Midas blade", 5, "Gold")},
       {.health = 3},
       {.heroHealth = 10,
        .weapon = "Midas blade 2",
        .coins = 3,
        .calls = {"coins 3", "sound blade", "slash Goblin"}}},
      {"Gold on a Nude enemy pays but cuts nothing, and still wears",
       {.weapon = Arm("Midas blade", 4, "Gold")},
       {.health = 6, .type = "Nude"},
       {.heroHealth = 10,
        .weapon = "unarmed",
        .enemyHealth = 6,
        .enemyHurt = false,
        .coins = 4,
        .calls = {"coins 4", "sound blade", "slash Goblin"}}},
      {"Leech heals the hero by the wear amount",
       {.health = 5, .weapon = Arm("Leech fang", 4, "Leech")},
       {.health = 3},
       {.heroHealth = 8, .weapon = "Leech fang 1", .calls = {"sound blade", "slash Goblin"}}},
      {"AreaFire scorches around the enemy for a quarter of the damage, remainder dropped",
       {.weapon = Arm("Torch", 11, "AreaFire")},
       {.health = 20},
       {.heroHealth = 10,
        .weapon = "unarmed",
        .enemyHealth = 9,
        .calls = {"fire area 2 around Goblin sparing nothing", "sound blade", "slash Goblin"}}},
      {"AreaDamage hits around the hero first; the weapon wears by the health before it",
       {.weapon = Arm("Flail", 4, "AreaDamage")},
       {.health = 6, .inArea = true},
       {.heroHealth = 10,
        .weapon = "unarmed",
        .calls = {"area 4 around Knight", "sound blade", "slash Goblin"}}},
      {"SlayMinotaur kills a Minotaur outright",
       {.weapon = Arm("Labrys", 3, "SlayMinotaur")},
       {.health = 10, .type = "Minotaur"},
       {.heroHealth = 10, .weapon = "unarmed", .calls = {"sound blade", "slash Goblin"}}},
      {"SlayMinotaur is a plain weapon against anything else",
       {.weapon = Arm("Labrys", 3, "SlayMinotaur")},
       {.health = 10},
       {.heroHealth = 10,
        .weapon = "unarmed",
        .enemyHealth = 7,
        .calls = {"sound blade", "slash Goblin"}}},
      {"an unknown weapon effect is a plain weapon",
       {.weapon = Arm("Odd blade", 3, "killer")},
       {.health = 10},
       {.heroHealth = 10,
        .weapon = "unarmed",
        .enemyHealth = 7,
        .calls = {"sound blade", "slash Goblin"}}},
      {"Ratizate armed eats the rats whole and heals by their health",
       {.health = 5, .effect = "Ratizate", .weapon = Arm("Sword", 6)},
       {.health = 4, .name = "Rats"},
       {.heroHealth = 9, .weapon = "Sword 2", .calls = {"sound blade", "slash Rats"}}},
      {"Ratizate armed against anything but rats is a plain fight",
       {.health = 5, .effect = "Ratizate", .weapon = Arm("Sword", 2)},
       {.health = 4},
       {.heroHealth = 5,
        .weapon = "unarmed",
        .enemyHealth = 2,
        .calls = {"sound blade", "slash Goblin"}}},
      {"rats are plain enemies to other heroes",
       {.health = 5, .weapon = Arm("Sword", 2)},
       {.health = 4, .name = "Rats"},
       {.heroHealth = 5,
        .weapon = "unarmed",
        .enemyHealth = 2,
        .calls = {"sound blade", "slash Rats"}}},
      {"a Skeleton shakes off a blade, which wears all the same",
       {.weapon = Arm("Sword", 3)},
       {.health = 5, .name = "Bones", .type = "Skeleton"},
       {.heroHealth = 10,
        .weapon = "unarmed",
        .enemyHealth = 5,
        .enemyHurt = false,
        .calls = {"sound blade", "shake Bones", "slash Bones"}}},
      {"a Mace breaks a Skeleton",
       {.weapon = Arm("Mace", 6, "", "mace")},
       {.health = 5, .name = "Bones", .type = "Skeleton"},
       {.heroHealth = 10, .weapon = "Mace 1", .calls = {"sound mace", "slash Bones"}}},
      {"the Red Staff strikes with a fire slash",
       {.weapon = Arm("Red Staff", 6, "", "staff")},
       {.health = 4},
       {.heroHealth = 10, .weapon = "Red Staff 2", .calls = {"sound staff", "fire slash Goblin"}}},
      {"the Red Staff breaks a Skeleton with fire",
       {.weapon = Arm("Red Staff", 6, "", "staff")},
       {.health = 4, .name = "Bones", .type = "Skeleton"},
       {.heroHealth = 10, .weapon = "Red Staff 2", .calls = {"sound staff", "fire slash Bones"}}},
      {"the Necro axe deals its damage and loses exactly 1",
       {.weapon = Arm("Necro axe", 5, "", "axe")},
       {.health = 9},
       {.heroHealth = 10,
        .weapon = "Necro axe 4",
        .enemyHealth = 4,
        .calls = {"sound axe", "slash Goblin"}}},
      {"the Necro axe loses 1 even when it cuts nothing",
       {.weapon = Arm("Necro axe", 5, "", "axe")},
       {.health = 6, .type = "Nude"},
       {.heroHealth = 10,
        .weapon = "Necro axe 4",
        .enemyHealth = 6,
        .enemyHurt = false,
        .calls = {"sound axe", "slash Goblin"}}},
      {"the Necro axe at 1 breaks on its last blow",
       {.weapon = Arm("Necro axe", 1, "", "axe")},
       {.health = 9},
       {.heroHealth = 10,
        .weapon = "unarmed",
        .enemyHealth = 8,
        .calls = {"sound axe", "slash Goblin"}}},
      {"Ghosty breaks a weapon that had 3 left",
       {.weapon = Arm("Sword", 5)},
       {.health = 2, .name = "Ghosty"},
       {.heroHealth = 10, .weapon = "unarmed", .calls = {"sound blade", "slash Ghosty"}}},
      {"Flamita breaks a weapon that survives the blow",
       {.weapon = Arm("Sword", 5)},
       {.health = 8, .name = "Flamita"},
       {.heroHealth = 10,
        .weapon = "unarmed",
        .enemyHealth = 3,
        .calls = {"sound blade", "slash Flamita"}}},
      {"Floim breaks even the Necro axe",
       {.weapon = Arm("Necro axe", 5, "", "axe")},
       {.health = 9, .name = "Floim"},
       {.heroHealth = 10,
        .weapon = "unarmed",
        .enemyHealth = 4,
        .calls = {"sound axe", "slash Floim"}}},
      {"a weapon below zero fights, deals nothing and is dropped",
       {.weapon = Arm("Bent sword", -2)},
       {.health = 4},
       {.heroHealth = 10,
        .weapon = "unarmed",
        .enemyHealth = 4,
        .calls = {"sound blade", "slash Goblin"}}},
      {"the Necro axe at the lowest damage there is does not wrap round",
       {.weapon = Arm("Necro axe", INT_MIN, "", "axe")},
       {.health = 4},
       {.heroHealth = 10,
        .weapon = "unarmed",
        .enemyHealth = 4,
        .calls = {"sound axe", "slash Goblin"}}},
      {"a Killer at the highest numbers there are",
       {.health = INT_MAX, .maxHealth = INT_MAX, .weapon = Arm("Dagger", INT_MAX, "Killer")},
       {.health = INT_MAX},
       {.heroHealth = INT_MAX, .weapon = "unarmed", .calls = {"sound blade", "slash Goblin"}}},

      // Chests.
      {"a chest takes exactly 1 from any weapon, which does not wear",
       {.weapon = Arm("Dagger", 7, "Killer")},
       {.health = 3, .name = "Chest"},
       {.heroHealth = 10,
        .weapon = "Dagger 7",
        .enemyHealth = 2,
        .calls = {"sound chest", "log Chest fight"}}},
      {"a chest costs an unarmed hero nothing",
       {.health = 4},
       {.health = 3, .name = "Chest"},
       {.heroHealth = 4,
        .weapon = "unarmed",
        .enemyHealth = 2,
        .calls = {"sound chest", "log Chest fight"}}},

  };
  // The table is built once, on the first call, and lives until the program ends, so the caller
  // can loop over the reference without a copy. Outcome fields a row leaves out keep the defaults
  // of FightCase.
  return cases;
}

// The wear amount is the smaller of the weapon's value and the enemy's health. A 7 against 3 gives
// 3, so the sword keeps 4; a 2 against 5 gives 2, so the sword is dropped and the enemy keeps 3.
// Names and effects change one side of this: a Necro axe of 5 takes 5 from an enemy of 9 but goes
// down to 4, and a chest goes from 3 to 2 while the Dagger stays at 7.
TEST(CombatEngine, ArmedFightsAndChestsFollowTheRulesAndTheirNamedExceptions) {
  // One row depends on the order of steps. The Flail of 4 first hits the area and takes the enemy
  // from 6 to 2, then the blow finishes it. The wear is still counted from the 6 before the area
  // hit, so the Flail loses 4 and is gone; counted from the 2, it would have kept 2.
  for (const FightCase& c : ArmedCases()) {
    // The rows at INT_MIN and INT_MAX guard the arithmetic: taking 1 from an axe at INT_MIN would
    // be signed overflow, which is undefined. That row expects the axe to be dropped and the enemy
    // to stay at 4.
    testing::ExpectFight(c);
  }
}

TEST(CombatEngine, EverySkeletonBreakerHurtsASkeleton) {
  for (const char* name :
       {"Red Staff", "Mace", "Baton Spikes", "Big Hammer", "Necro axe", "Monkey sword"}) {
    SCOPED_TRACE(name);
    // The weapons differ in name alone, with the same value and the same default effect and sound
    // prefix, so the name must be what makes a weapon a breaker. Three of the names have no
    // Skeleton row in the table nor any other row there.
    Hero hero = MakeHero({.weapon = Arm(name, 3)});
    Enemy enemy = MakeEnemy({.health = 9, .name = "Bones", .type = "Skeleton"});
    RecordingWorld world;
    CombatEngine::BattleEntities(hero, enemy, world);
    // 9 less the weapon's 3. The Necro axe must deal its full 3 here too, although it wears by 1.
    EXPECT_EQ(enemy.Health, 6);
    // A shake is the sign that the Skeleton threw off the blow. The whole list is not compared
    // because the slash differs by weapon: the Red Staff asks for a fire slash.
    EXPECT_EQ(std::count(world.calls.begin(), world.calls.end(), "shake Bones"), 0);
  }
}

TEST(CombatEngine, ConsumablesHealPayOrHurt) {
  struct Case {
    const char* what;
    std::string effect;
    int value;
    int heroHealth;
    int coins;
    std::vector<std::string> calls;
  };
  // Each hero starts at 3, so the potion of 5 gives 8, the potion of 20 stops at 10, and spikes of
  // 4 stop at 0 instead of -1. The last two rows expect no change and no call at all.
  const std::vector<Case> cases = {
      {"a potion heals, then clinks", "Heal", 5, 8, 0, {"sound bottle (hero 8, coins 0)"}},
      {"a potion heals no further than the maximum",
       "Heal",
       20,
       10,
       0,
       {"sound bottle (hero 10, coins 0)"}},
      {"coins are counted, then jingle",
       "Coin",
       7,
       3,
       7,
       {"coins 7", "sound coin_pickup (hero 3, coins 7)"}},
      {"spikes cry out, then hurt, down to nothing",
       "Spikes",
       4,
       0,
       0,
       {"sound hero_hurt (hero 3, coins 0)"}},
      {"an unknown effect does nothing", "Mystery", 4, 3, 0, {}},
      {"effects are told apart by exact case", "heal", 4, 3, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Hero hero = MakeHero({.health = 3});
    Item item;
    // The fields are set directly because Init would need a card, and these rules work without
    // one.
    item.Effect = c.effect;
    item.Value = c.value;
    RecordingWorld world;
    // The text is made when a sound is asked for and joined to that entry, so the list shows
    // whether the change came before or after the sound. The potion's sound sees the hero already
    // at 8, while the spikes' sound still sees 3. The lambda holds references to the hero and the
    // world of this pass and must not outlive them.
    world.context = [&] {
      return "(hero " + std::to_string(hero.Health) + ", coins " + std::to_string(world.coins) +
             ")";
    };

    CombatEngine::ConsumeItem(hero, item, world);

    EXPECT_EQ(hero.Health, c.heroHealth);
    EXPECT_EQ(world.coins, c.coins);
    EXPECT_EQ(world.calls, c.calls);
  }
}

TEST(CombatEngine, GrabbingAWeaponReplacesTheOneInHandWithACommonCopy) {
  // The hero starts armed, with another effect and value, so anything kept or added up would show:
  // the value must become 6, not 8.
  Hero hero = MakeHero({.weapon = Arm("Sword", 2, "Gold")});
  Weapon board;
  board.Name = "Flail";
  board.Effect = "Leech";
  board.Damage = 6;
  board.Sprite = "Sprites/Weapons/flail";
  board.SoundPrefix = "flail";
  RecordingWorld world;

  CombatEngine::GrabWeapon(hero, board, world);

  ASSERT_TRUE(hero.Weapon.has_value());
  EXPECT_EQ(hero.Weapon->name, "Flail");
  EXPECT_EQ(hero.Weapon->effect, "Leech");
  EXPECT_EQ(hero.Weapon->value, 6);
  // The copy in hand gets rarity 1 and an empty sprite, even though the board's weapon has a
  // sprite path.
  EXPECT_EQ(hero.Weapon->rarity, 1);
  EXPECT_EQ(hero.Weapon->soundPrefix, "flail");
  EXPECT_EQ(hero.Weapon->sprite, "");
  EXPECT_EQ(world.calls, std::vector<std::string>{"sound weapon_pickup"});
  // The board's weapon is only read.
  EXPECT_EQ(board.Damage, 6);
}

// Rules that read a card: the registry and the cards need a scene.
class CombatEngineOnBoard : public ::testing::Test {
 protected:
  // Members are built in the order written. The board's constructor needs a runtime with an active
  // scene, so the game fixture must stay above it; destruction runs the other way round.
  testing::GameFixture game;
  testing::TestBoard board;
  RecordingWorld world;
};

// The table's chests have no card and are known by the enemy's own name. Once there is a card, its
// name decides, and the two halves of this test set the names against each other in both
// directions.
TEST_F(CombatEngineOnBoard, AChestIsKnownByTheNameItsCardShows) {
  Card& card = board.At(1, 2);
  board.hero.AddWeapon(Arm("Sword", 5));

  Enemy& mimic = board.PutEnemy(card, 4, "Mimic");
  // The name is set after PutEnemy, which fills the card, so that the card shows something other
  // than the enemy's own name.
  card.SetName("Chest");
  CombatEngine::BattleEntities(board.hero, mimic, world);
  // The chest rule applies: 4 loses exactly 1, and the sword stays at 5 for the second fight.
  EXPECT_EQ(mimic.Health, 3);
  EXPECT_EQ(board.hero.Damage(), 5);

  // The card was handed ownership of the first enemy, so mimic must not be used after this reset.
  card.ResetCard();
  Enemy& named = board.PutEnemy(card, 4, "Chest");
  card.SetName("Goblin");
  world.calls.clear();
  CombatEngine::BattleEntities(board.hero, named, world);
  // An ordinary fight in spite of the enemy's name: the sword of 5 takes all 4. The slash entry
  // still says Chest, as the recording uses the enemy's name and not the card's.
  EXPECT_EQ(named.Health, 0);
  EXPECT_EQ(world.calls, (std::vector<std::string>{"sound blade", "slash Chest"}));
}

TEST_F(CombatEngineOnBoard, AreaFireIsCentredOnTheEnemyAndSparesItsCard) {
  board.hero.AddWeapon(Arm("Torch", 8, "AreaFire"));
  Enemy& enemy = board.PutEnemy(board.At(1, 2), 20, "Goblin");

  CombatEngine::BattleEntities(board.hero, enemy, world);

  // Calling front on an empty vector is undefined, so the test has to stop here if nothing was
  // recorded.
  ASSERT_FALSE(world.calls.empty());
  // A quarter of 8 is 2. The enemies in the table have no card, so there the same call reads as
  // sparing nothing.
  EXPECT_EQ(world.calls.front(), "fire area 2 around Goblin sparing Goblin");
  // 20 less the blow of 8. A result of 10 would mean that the fire had burnt its own target as
  // well.
  EXPECT_EQ(enemy.Health, 12);
}

}  // namespace
}  // namespace torchward
