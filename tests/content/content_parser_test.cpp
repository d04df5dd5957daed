/*
 * Feeds JSON text to ParseGameData and checks the records it returns or the exact message of the
 * ContentError it throws. The text goes in together with a file name, which serves only to begin
 * the messages. Good input is compared member by member; bad input comes mostly from tables of
 * records, each with one fault and the full message expected for it, so a changed wording in the
 * parser must be changed here as well. The last tests cover the copies made by Project and the use
 * of from_json without ParseGameData.
 */
#include "content/content_parser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace torchward {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Wraps record objects into a content file text.
std::string File(const std::string& records) {
  // The text is joined without any check, so a caller can pass several records separated by
  // commas, or one that is broken, and the file around them stays well formed.
  return R"({"gameData":[)" + records + "]}";
}

// Gives every member a value that differs from its default, so that a member the parser skips
// shows up in the test. The two numbers 7 and 3 differ as well, which would reveal a swap of
// nextUpgradeCost and precedence.
constexpr const char* kKnight = R"({"health":10,"name":"Knight","sprite":"Sprites/Heroes/knight",
  "weapon":"Sword","effect":"Rage","description":"A knight.","isgems":true,
  "upgradeCosts":[100,250,600],"weaponFilter":["Sword","Axe"],"itemFilter":["Coin"],
  "nextUpgradeCost":7,"habilityDescription":"Heals.","precedence":3})";

// The negative low limit shows that a deviance may lower the health as well as raise it.
constexpr const char* kGoblin = R"({"health":4,"healthDeviance":[-1,2],"name":"Goblin",
  "typeEnemy":"Goblin","tier":0,"sprite":"Sprites/Enemies/goblin","description":"Small.",
  "price":50})";

// Also used by the test of Project, which relies on the value 4 and the pair [0,2].
constexpr const char* kAxe = R"({"name":"Axe","value":4,"valueDeviance":[0,2],"effect":"Gold",
  "rarity":1,"sprite":"Sprites/Weapons/axe","soundPrefix":"axe","description":"Sharp.",
  "price":120})";

constexpr const char* kPotion = R"({"name":"Health Potion","value":5,"effect":"Heal",
  "rarity":1,"sprite":"Sprites/Items/health_potion"})";

TEST(ContentParser, ReadsEveryMemberOfEachRecordKind) {
  const auto heroes = ParseGameData<HeroData>(File(kKnight), "heroes");
  // The size is asserted and not just expected, because reading element 0 of an empty vector would
  // be undefined behaviour.
  ASSERT_EQ(heroes.size(), 1u);
  const HeroData& hero = heroes[0];
  EXPECT_EQ(hero.health, 10);
  EXPECT_EQ(hero.name, "Knight");
  EXPECT_EQ(hero.sprite, "Sprites/Heroes/knight");
  EXPECT_EQ(hero.weapon, "Sword");
  EXPECT_EQ(hero.effect, "Rage");
  EXPECT_EQ(hero.description, "A knight.");
  EXPECT_TRUE(hero.isgems);
  EXPECT_THAT(hero.upgradeCosts, ElementsAre(100, 250, 600));
  EXPECT_THAT(hero.weaponFilter, ElementsAre("Sword", "Axe"));
  EXPECT_THAT(hero.itemFilter, ElementsAre("Coin"));
  EXPECT_EQ(hero.nextUpgradeCost, 7);
  EXPECT_EQ(hero.habilityDescription, "Heals.");
  EXPECT_EQ(hero.precedence, 3);

  const auto enemies = ParseGameData<EnemyData>(File(kGoblin), "enemies");
  ASSERT_EQ(enemies.size(), 1u);
  EXPECT_EQ(enemies[0].health, 4);
  EXPECT_THAT(enemies[0].healthDeviance, ElementsAre(-1, 2));
  EXPECT_EQ(enemies[0].name, "Goblin");
  EXPECT_EQ(enemies[0].typeEnemy, "Goblin");
  EXPECT_EQ(enemies[0].tier, 0);
  EXPECT_EQ(enemies[0].sprite, "Sprites/Enemies/goblin");
  EXPECT_EQ(enemies[0].description, "Small.");
  EXPECT_EQ(enemies[0].price, 50);

  const auto weapons = ParseGameData<WeaponData>(File(kAxe), "weapons");
  ASSERT_EQ(weapons.size(), 1u);
  EXPECT_EQ(weapons[0].name, "Axe");
  EXPECT_EQ(weapons[0].value, 4);
  EXPECT_THAT(weapons[0].valueDeviance, ElementsAre(0, 2));
  EXPECT_EQ(weapons[0].effect, "Gold");
  EXPECT_EQ(weapons[0].rarity, 1);
  EXPECT_EQ(weapons[0].sprite, "Sprites/Weapons/axe");
  EXPECT_EQ(weapons[0].soundPrefix, "axe");
  EXPECT_EQ(weapons[0].description, "Sharp.");
  EXPECT_EQ(weapons[0].price, 120);

  const auto items = ParseGameData<ItemData>(File(kPotion), "items");
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].name, "Health Potion");
  EXPECT_EQ(items[0].value, 5);
  EXPECT_EQ(items[0].effect, "Heal");
  EXPECT_EQ(items[0].rarity, 1);
  EXPECT_EQ(items[0].sprite, "Sprites/Items/health_potion");
}

TEST(ContentParser, KeepsFileOrderAndAcceptsAnEmptyList) {
  const auto enemies = ParseGameData<EnemyData>(
      File(R"({"health":1,"healthDeviance":[0,0],"name":"B","typeEnemy":"T","tier":2,"price":0},
              {"health":1,"healthDeviance":[0,0],"name":"A","typeEnemy":"T","tier":0,"price":0},
              {"health":1,"healthDeviance":[0,0],"name":"C","typeEnemy":"T","tier":1,"price":0})"),
      "enemies");
  // The names run B, A, C and the tiers 2, 0, 1, so sorting by either would give another order
  // than the file's.
  ASSERT_EQ(enemies.size(), 3u);
  EXPECT_EQ(enemies[0].name, "B");
  EXPECT_EQ(enemies[1].name, "A");
  EXPECT_EQ(enemies[2].name, "C");

  // An empty list is a valid file and gives no records, while a file without the gameData member
  // is refused.
  EXPECT_THAT(ParseGameData<WeaponData>(R"({"gameData":[]})", "weapons"), IsEmpty());
}

TEST(ContentParser, OptionalMembersTakeTheirDefaults) {
  // This record holds just the members a hero must have. The absent strings and lists come back
  // empty and the absent number as 0.
  const auto heroes =
      ParseGameData<HeroData>(File(R"({"health":9,"name":"Rogue","weapon":"Dagger","isgems":false,
               "upgradeCosts":[50],"precedence":0})"),
                              "heroes");
  ASSERT_EQ(heroes.size(), 1u);
  EXPECT_EQ(heroes[0].sprite, "");
  EXPECT_EQ(heroes[0].effect, "");
  EXPECT_EQ(heroes[0].description, "");
  EXPECT_EQ(heroes[0].habilityDescription, "");
  EXPECT_THAT(heroes[0].weaponFilter, IsEmpty());
  EXPECT_THAT(heroes[0].itemFilter, IsEmpty());
  EXPECT_EQ(heroes[0].nextUpgradeCost, 0);

  const auto weapons = ParseGameData<WeaponData>(
      File(R"({"name":"Club","value":2,"valueDeviance":[0,0],"rarity":0,"soundPrefix":"mace",
               "price":0})"),
      "weapons");
  ASSERT_EQ(weapons.size(), 1u);
  EXPECT_EQ(weapons[0].effect, "");
  EXPECT_EQ(weapons[0].description, "");

  const auto items =
      ParseGameData<ItemData>(File(R"({"name":"Coin","value":1,"effect":"Coin"})"), "items");
  ASSERT_EQ(items.size(), 1u);
  // The rarity is optional for an item only; a weapon without one is refused.
  EXPECT_EQ(items[0].rarity, 0);
  EXPECT_EQ(items[0].sprite, "");
}

// A file written for a newer build may carry members this build does not know.
TEST(ContentParser, IgnoresMembersThatAreNotFieldsOfTheRecord) {
  // The unknown members stand both beside gameData and inside the record, and they include an
  // object and an array, so nothing depends on their place or kind.
  const auto items = ParseGameData<ItemData>(
      R"({"version":3,"gameData":[{"name":"Coin","value":1,"effect":"Coin","glow":{"r":1},
         "tags":["shiny"]}]})",
      "items");
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].name, "Coin");
  EXPECT_EQ(items[0].value, 1);
}

TEST(ContentParser, AcceptsTheWholeInt32Range) {
  // Both ends of the range are used. One step further, 2147483648 or -2147483649, is refused, as
  // the table of bad enemies shows.
  const auto enemies = ParseGameData<EnemyData>(
      File(R"({"health":2147483647,"healthDeviance":[-2147483648,2147483647],"name":"Big",
               "typeEnemy":"T","tier":-2147483648,"price":0})"),
      "enemies");
  ASSERT_EQ(enemies.size(), 1u);
  EXPECT_EQ(enemies[0].health, 2147483647);
  // Written as a subtraction because 2147483648 does not fit a 32-bit int: the minus sign would be
  // applied to a constant of a wider type.
  EXPECT_EQ(enemies[0].tier, -2147483647 - 1);
  EXPECT_THAT(enemies[0].healthDeviance, ElementsAre(-2147483647 - 1, 2147483647));
}

// The message names the file, the record and the member.
TEST(ContentParser, ErrorMessageNamesFileRecordAndMember) {
  // Three copies of this record come first, so the bad one has index 3; records are counted from
  // 0.
  const std::string good = R"({"health":1,"healthDeviance":[0,0],"name":"Cakky",
                               "typeEnemy":"Beast","tier":0,"price":0})";
  const std::string text = File(good + "," + good + "," + good + "," +
                                R"({"health":4,"healthDeviance":[0,2],"name":"Goblin",
                                    "typeEnemy":"Goblin","tier":"3","price":0})");
  try {
    ParseGameData<EnemyData>(text, "enemies");
    FAIL() << "the string tier was accepted";
  } catch (const ContentError& error) {
    // The value found is printed as JSON, so the quotes around 3 tell the reader that the number
    // was written as a string.
    EXPECT_EQ(std::string(error.what()),
              R"(enemies: record 3 ("Goblin"): member "tier": expected an integer, found "3")");
  }
}

// One faulty record for the tables below. The record is given bare and wrapped by File when the
// test runs, so it is the only one in its file and each message speaks of record 0. The label only
// marks the row in a failure report.
struct BadRecord {
  const char* label;
  const char* record;
  const char* message;
};

// Hero records: every required member, and wrong types of the optional ones.
const BadRecord kBadHeroes[] = {
    {"missing name", R"({"health":1,"weapon":"Sword","isgems":false,"upgradeCosts":[1],
       "precedence":0})",
     R"(heroes: record 0: member "name": missing)"},
    {"empty name", R"({"health":1,"name":"","weapon":"Sword","isgems":false,
       "upgradeCosts":[1],"precedence":0})",
     R"(heroes: record 0 (""): member "name": must not be empty)"},
    {"name not a string", R"({"health":1,"name":7,"weapon":"Sword","isgems":false,
       "upgradeCosts":[1],"precedence":0})",
     R"(heroes: record 0: member "name": expected a string, found 7)"},
    {"missing health", R"({"name":"Knight","weapon":"Sword","isgems":false,
       "upgradeCosts":[1],"precedence":0})",
     R"(heroes: record 0 ("Knight"): member "health": missing)"},
    {"missing weapon", R"({"health":1,"name":"Knight","isgems":false,"upgradeCosts":[1],
       "precedence":0})",
     R"(heroes: record 0 ("Knight"): member "weapon": missing)"},
    {"isgems not a bool", R"({"health":1,"name":"Knight","weapon":"Sword","isgems":"yes",
       "upgradeCosts":[1],"precedence":0})",
     R"(heroes: record 0 ("Knight"): member "isgems": expected true or false, found "yes")"},
    {"missing upgradeCosts", R"({"health":1,"name":"Knight","weapon":"Sword","isgems":false,
       "precedence":0})",
     R"(heroes: record 0 ("Knight"): member "upgradeCosts": missing)"},
    {"empty upgradeCosts", R"({"health":1,"name":"Knight","weapon":"Sword","isgems":false,
       "upgradeCosts":[],"precedence":0})",
     R"(heroes: record 0 ("Knight"): member "upgradeCosts": expected at least one entry)"},
    {"upgradeCosts entry not an integer", R"({"health":1,"name":"Knight","weapon":"Sword",
       "isgems":false,"upgradeCosts":[100,2.5],"precedence":0})",
     R"(heroes: record 0 ("Knight"): member "upgradeCosts": entry 1: expected an integer, found 2.5)"},
    {"upgradeCosts not an array", R"({"health":1,"name":"Knight","weapon":"Sword",
       "isgems":false,"upgradeCosts":100,"precedence":0})",
     R"(heroes: record 0 ("Knight"): member "upgradeCosts": expected an array of integers, found 100)"},
    {"missing precedence", R"({"health":1,"name":"Knight","weapon":"Sword","isgems":false,
       "upgradeCosts":[1]})",
     R"(heroes: record 0 ("Knight"): member "precedence": missing)"},
    {"filter entry not a string", R"({"health":1,"name":"Knight","weapon":"Sword",
       "isgems":false,"upgradeCosts":[1],"precedence":0,"weaponFilter":["Sword",3]})",
     R"(heroes: record 0 ("Knight"): member "weaponFilter": entry 1: expected a string, found 3)"},
    {"filter not an array", R"({"health":1,"name":"Knight","weapon":"Sword","isgems":false,
       "upgradeCosts":[1],"precedence":0,"itemFilter":"Coin"})",
     R"(heroes: record 0 ("Knight"): member "itemFilter": expected an array of strings, found "Coin")"},
    {"description not a string", R"({"health":1,"name":"Knight","weapon":"Sword",
       "isgems":false,"upgradeCosts":[1],"precedence":0,"description":null})",
     R"(heroes: record 0 ("Knight"): member "description": expected a string, found null)"},
    {"nextUpgradeCost not an integer", R"({"health":1,"name":"Knight","weapon":"Sword",
       "isgems":false,"upgradeCosts":[1],"precedence":0,"nextUpgradeCost":[1]})",
     R"(heroes: record 0 ("Knight"): member "nextUpgradeCost": expected an integer, found an array)"},
    {"record not an object", R"(["Knight"])",
     R"(heroes: record 0: expected an object, found an array)"},
};

// The name in brackets helps to find the record and appears whenever the name can be read as a
// string, even an empty one. With a missing name, a numeric name or a record that is no object,
// the message has the index alone.
TEST(ContentParser, RefusesBadHeroRecords) {
  for (const BadRecord& bad : kBadHeroes) {
    SCOPED_TRACE(bad.label);
    try {
      ParseGameData<HeroData>(File(bad.record), "heroes");
      // Reaching this line means nothing was thrown. ADD_FAILURE notes it and goes on with the
      // next row, where FAIL would leave the test.
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& error) {
      // Compares the whole text, so a second complaint added to the message would fail as well.
      EXPECT_EQ(std::string(error.what()), bad.message);
    }
  }
}

// Enemy records, with the deviance pair and the 32-bit range.
const BadRecord kBadEnemies[] = {
    {"missing healthDeviance", R"({"health":4,"name":"Goblin","typeEnemy":"Goblin","tier":0,
       "price":0})",
     R"(enemies: record 0 ("Goblin"): member "healthDeviance": missing)"},
    {"one limit", R"({"health":4,"healthDeviance":[1],"name":"Goblin","typeEnemy":"Goblin",
       "tier":0,"price":0})",
     R"(enemies: record 0 ("Goblin"): member "healthDeviance": expected exactly 2 integers [low, high], found 1 entries)"},
    {"three limits", R"({"health":4,"healthDeviance":[0,1,2],"name":"Goblin",
       "typeEnemy":"Goblin","tier":0,"price":0})",
     R"(enemies: record 0 ("Goblin"): member "healthDeviance": expected exactly 2 integers [low, high], found 3 entries)"},
    {"reversed limits", R"({"health":4,"healthDeviance":[3,1],"name":"Goblin",
       "typeEnemy":"Goblin","tier":0,"price":0})",
     R"(enemies: record 0 ("Goblin"): member "healthDeviance": low limit 3 is above high limit 1)"},
    {"limit not an integer", R"({"health":4,"healthDeviance":[0,"2"],"name":"Goblin",
       "typeEnemy":"Goblin","tier":0,"price":0})",
     R"(enemies: record 0 ("Goblin"): member "healthDeviance": entry 1: expected an integer, found "2")"},
    {"missing typeEnemy", R"({"health":4,"healthDeviance":[0,2],"name":"Goblin","tier":0,
       "price":0})",
     R"(enemies: record 0 ("Goblin"): member "typeEnemy": missing)"},
    {"missing price", R"({"health":4,"healthDeviance":[0,2],"name":"Goblin",
       "typeEnemy":"Goblin","tier":0})",
     R"(enemies: record 0 ("Goblin"): member "price": missing)"},
    {"health above int32", R"({"health":2147483648,"healthDeviance":[0,2],"name":"Goblin",
       "typeEnemy":"Goblin","tier":0,"price":0})",
     R"(enemies: record 0 ("Goblin"): member "health": integer 2147483648 is outside the 32-bit range)"},
    {"tier below int32", R"({"health":4,"healthDeviance":[0,2],"name":"Goblin",
       "typeEnemy":"Goblin","tier":-2147483649,"price":0})",
     R"(enemies: record 0 ("Goblin"): member "tier": integer -2147483649 is outside the 32-bit range)"},
    {"tier as a fraction", R"({"health":4,"healthDeviance":[0,2],"name":"Goblin",
       "typeEnemy":"Goblin","tier":1.0,"price":0})",
     R"(enemies: record 0 ("Goblin"): member "tier": expected an integer, found 1.0)"},
    {"health as a boolean", R"({"health":true,"healthDeviance":[0,2],"name":"Goblin",
       "typeEnemy":"Goblin","tier":0,"price":0})",
     R"(enemies: record 0 ("Goblin"): member "health": expected an integer, found true)"},
};

TEST(ContentParser, RefusesBadEnemyRecords) {
  for (const BadRecord& bad : kBadEnemies) {
    SCOPED_TRACE(bad.label);
    try {
      ParseGameData<EnemyData>(File(bad.record), "enemies");
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& error) {
      EXPECT_EQ(std::string(error.what()), bad.message);
    }
  }
}

TEST(ContentParser, RefusesBadWeaponAndItemRecords) {
  // The record type is a template argument, fixed at compile time, so weapons and items need a
  // table and a loop each.
  const BadRecord weapons[] = {
      {"missing soundPrefix", R"({"name":"Axe","value":4,"valueDeviance":[0,0],"rarity":1,
         "price":0})",
       R"(weapons: record 0 ("Axe"): member "soundPrefix": missing)"},
      {"reversed valueDeviance", R"({"name":"Axe","value":4,"valueDeviance":[2,-1],"rarity":1,
         "soundPrefix":"axe","price":0})",
       R"(weapons: record 0 ("Axe"): member "valueDeviance": low limit 2 is above high limit -1)"},
      {"missing rarity", R"({"name":"Axe","value":4,"valueDeviance":[0,0],"soundPrefix":"axe",
         "price":0})",
       R"(weapons: record 0 ("Axe"): member "rarity": missing)"},
  };
  for (const BadRecord& bad : weapons) {
    SCOPED_TRACE(bad.label);
    try {
      ParseGameData<WeaponData>(File(bad.record), "weapons");
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& error) {
      EXPECT_EQ(std::string(error.what()), bad.message);
    }
  }

  // Name, value and effect are what an item cannot do without; the name is covered by the hero
  // table.
  const BadRecord items[] = {
      {"missing effect", R"({"name":"Coin","value":1})",
       R"(items: record 0 ("Coin"): member "effect": missing)"},
      {"missing value", R"({"name":"Coin","effect":"Coin"})",
       R"(items: record 0 ("Coin"): member "value": missing)"},
  };
  for (const BadRecord& bad : items) {
    SCOPED_TRACE(bad.label);
    try {
      ParseGameData<ItemData>(File(bad.record), "items");
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& error) {
      EXPECT_EQ(std::string(error.what()), bad.message);
    }
  }
}

// Only the first bad record is reported, with its own index: earlier good records do not
// shift it.
TEST(ContentParser, ReportsTheIndexOfTheBadRecord) {
  // The second record has a wrong value and the third lacks two members. The message speaks of
  // record 1 alone, so parsing ends at the first fault and "Oops" is never mentioned.
  try {
    ParseGameData<ItemData>(
        File(R"({"name":"Coin","value":1,"effect":"Coin"},{"name":"Spikes","value":"x",
               "effect":"Spikes"},{"name":"Oops"})"),
        "items");
    FAIL() << "accepted";
  } catch (const ContentError& error) {
    EXPECT_EQ(std::string(error.what()),
              R"(items: record 1 ("Spikes"): member "value": expected an integer, found "x")");
  }
}

TEST(ContentParser, RefusesAFileOfTheWrongShape) {
  // These faults lie above the records, so the messages carry no index. The key is matched with
  // its case, which makes "GameData" a missing member, whereas a null under the right key counts
  // as present but of the wrong type.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {R"([{"name":"Coin"}])",
       R"(items: expected an object with a "gameData" array, found an array)"},
      {R"("gameData")", R"(items: expected an object with a "gameData" array, found "gameData")"},
      {R"({"records":[]})", R"(items: member "gameData": missing)"},
      {R"({"GameData":[]})", R"(items: member "gameData": missing)"},
      {R"({"gameData":{"name":"Coin"}})",
       R"(items: member "gameData": expected an array, found an object)"},
      {R"({"gameData":null})", R"(items: member "gameData": expected an array, found null)"},
  };
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.text);
    try {
      ParseGameData<ItemData>(bad.text, "items");
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& error) {
      EXPECT_EQ(std::string(error.what()), bad.message);
    }
  }
}

TEST(ContentParser, InvalidJsonNamesTheFileAndTheParserMessage) {
  // Besides empty and blank text, there is a list that is never closed, a comma with nothing after
  // it and words following a complete value. Each must end in a ContentError and not in the JSON
  // library's own exception, which the catch below would let through.
  const char* texts[] = {
      "",
      "   ",
      R"({"gameData":[{"name":"Coin","value":1,"effect":"Coin"})",
      R"({"gameData":[{"name":"Coin",}]})",
      R"({"gameData":[]} trailing)",
      "{\"gameData\":[{\"name\":\"\xff\xfe\"}]}",
      "\xef\xbb\xbf\xef\xbb\xbf{}",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    try {
      // The record type does not matter here, because the text fails before any record is looked
      // at. The file name is one used nowhere else, so finding it in the message proves that it
      // came from the argument.
      ParseGameData<HeroData>(text, "heroes_espanol");
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& error) {
      // Only the beginning and the words "parse error" are checked, since the rest is written by
      // the JSON library and may differ between its versions.
      EXPECT_THAT(error.what(), HasSubstr("heroes_espanol: invalid JSON: "));
      EXPECT_THAT(error.what(), HasSubstr("parse error"));
    }
  }
}

// Hostile nesting must fail cleanly, not exhaust the stack while the error is described.
TEST(ContentParser, SurvivesDeeplyNestedValues) {
  // The brackets balance, so this is valid JSON, 20000 levels deep. It passes the parser, and the
  // refusal has to come from the check of the member's type.
  const std::string deep = std::string(20000, '[') + std::string(20000, ']');
  try {
    ParseGameData<EnemyData>(
        File(R"({"health":)" + deep +
             R"(,"healthDeviance":[0,0],"name":"Deep","typeEnemy":"T","tier":0,"price":0})"),
        "enemies");
    FAIL() << "accepted";
  } catch (const ContentError& error) {
    // The value is called "an array" and not printed, which spares a descent through all its
    // levels. The name is known here although it stands after health in the record.
    EXPECT_EQ(
        std::string(error.what()),
        R"(enemies: record 0 ("Deep"): member "health": expected an integer, found an array)");
  }
  // Here the nested array is the record itself, so the check that a record is an object has to
  // cope with it too.
  EXPECT_THROW(ParseGameData<EnemyData>(File(deep), "enemies"), ContentError);
}

TEST(ContentParser, ProjectGivesAnIndependentCopy) {
  // Takes the record by value: the vector is a temporary that is gone at the end of this
  // statement, and a reference from at(0) would be left dangling.
  const WeaponData weapon = ParseGameData<WeaponData>(File(kAxe), "weapons").at(0);
  WeaponData copy = weapon.Project();
  EXPECT_EQ(copy, weapon);
  copy.value = 1;
  // Changes an element inside the list as well as a plain number, because a copy that shared its
  // list with the original would pass the check on value alone.
  copy.valueDeviance[1] = 9;
  EXPECT_EQ(weapon.value, 4);
  EXPECT_THAT(weapon.valueDeviance, ElementsAre(0, 2));

  const HeroData hero = ParseGameData<HeroData>(File(kKnight), "heroes").at(0);
  HeroData heroCopy = hero.Project();
  EXPECT_EQ(heroCopy, hero);
  heroCopy.health = 13;
  // The hero copy gets changed numbers in two places, and the original must still show the 10 and
  // the 7 it was parsed with.
  heroCopy.nextUpgradeCost = 600;
  EXPECT_EQ(hero.health, 10);
  EXPECT_EQ(hero.nextUpgradeCost, 7);

  const ItemData item = ParseGameData<ItemData>(File(kPotion), "items").at(0);
  ItemData coin = item.Project();
  EXPECT_EQ(coin, item);
  // An item's amount can be set on the copy without touching the record it came from, which still
  // says 5.
  coin.value = 18;
  EXPECT_EQ(item.value, 5);
}

// from_json can be used on its own; its error then names only the member.
TEST(ContentParser, FromJsonReportsTheMemberOnly) {
  // Complete except for the price, so there is a single fault to report.
  const auto record = nlohmann::json::parse(R"({"name":"Axe","value":4,"valueDeviance":[0,0],
                                               "rarity":1,"soundPrefix":"axe"})");
  try {
    // The cast to void marks the result as unused on purpose; only the exception matters.
    static_cast<void>(record.get<WeaponData>());
    FAIL() << "accepted";
  } catch (const ContentError& error) {
    // The record has a name, yet the message leaves it out: the file, the index and the name are
    // put in front by ParseGameData. The ContentError also passes through the library's get()
    // unchanged.
    EXPECT_EQ(std::string(error.what()), R"(member "price": missing)");
  }
}

}  // namespace
}  // namespace torchward
