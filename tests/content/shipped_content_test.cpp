// Loads every content file the game ships, in both languages, and checks what the game's
// rules need of them: every name and code the rules test exists with the right kind, the
// default unlock lists, lookups that must find exactly one record, and the pairing of the
// English and Spanish files.
#include "content/shipped_content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace torchward {
namespace {

using shipped::Content;
using shipped::CountIgnoringCase;
using shipped::Named;
using shipped::Shipped;

const std::vector<std::string> kDefaultEnemies = {"Cakky",  "Goblin",  "Snaky", "Snukka",
                                                  "Candle", "Vampire", "Chest", "Tree eyed demon"};
// Maze and Mace are two separate weapons to these tests: kLiterals wants exactly one record of
// each, so neither spelling can replace the other here.
const std::vector<std::string> kDefaultWeapons = {
    "Sword",          "Axe",       "Dagger",       "Maze",        "Gold Sword",
    "Vampiric Sword", "Red Staff", "Baton Spikes", "Heavy sword", "Big Hammer"};

// Picks the check that EveryLiteralNameOfTheRulesExists makes for a literal. Names must lead to
// exactly one record, while effect codes and types may be shared and need at least one carrier.
enum class Kind {
  kHero,          // a hero record of that name
  kHeroEffect,    // some hero carries that effect code
  kEnemy,         // an enemy record of that name
  kEnemyType,     // some enemy carries that type
  kWeapon,        // a weapon record of that name
  kWeaponEffect,  // some weapon carries that effect code
  kItem,          // an item record of that name
  kItemEffect,    // some item carries that effect code
};

// The kind chooses the list and field to search, and value is the text to find there. The use
// takes no part in the check: it only goes into the trace message, to show which rule a missing
// name would break.
struct Literal {
  Kind kind;
  const char* value;
  const char* use;
};

// Every name and code the rules test literally, and where the game uses it.
const Literal kLiterals[] = {
    {Kind::kHero, "Knight", "starting hero; ability heals and gives a Sword"},
    {Kind::kHero, "HalfOrc", "ability turns two enemies into weapons"},
    {Kind::kHero, "Wizard", "ability burns every enemy"},
    {Kind::kHero, "Rogue", "ability turns two enemies into chests"},
    {Kind::kHero, "Necromancer", "ability drains every enemy"},
    {Kind::kHero, "Death Knight", "ability gives a Silver halberd; Vampire last stand"},
    {Kind::kHero, "Ducky Duck", "ability heals and makes immortal"},
    {Kind::kHero, "Bloody Clown", "ability trades health for damage"},
    {Kind::kHero, "Lord Shrekio", "ability leaves enemies at 1 and gives a Mace"},
    {Kind::kHero, "Zumbi", "ability devours the first enemy"},
    {Kind::kHero, "Moradin", "ability sharpens the weapon, an Axe the most"},
    {Kind::kHero, "Angry man", "ability area attack and Gold Sword; last stand"},
    {Kind::kHero, "Hungry Hofman", "ability turns two enemies into Rats"},
    {Kind::kHeroEffect, "Ratizate", "heals from Rats"},
    {Kind::kHeroEffect, "Death", "halved unarmed losses"},
    {Kind::kHeroEffect, "Rage", "heals to full once"},
    {Kind::kHeroEffect, "NecroRage", "equips a Necro axe once"},
    {Kind::kHeroEffect, "DeadSummon", "low-health flourish"},
    {Kind::kHeroEffect, "SummonAxe", "equips an Axe at low health"},
    {Kind::kHeroEffect, "Rogue", "a coin per unarmed fight"},
    {Kind::kEnemy, "Cakky", "default unlock"},
    {Kind::kEnemy, "Goblin", "default unlock"},
    {Kind::kEnemy, "Snaky", "default unlock"},
    {Kind::kEnemy, "Snukka", "default unlock"},
    {Kind::kEnemy, "Candle", "default unlock"},
    {Kind::kEnemy, "Vampire", "default unlock; Death Knight's last stand"},
    {Kind::kEnemy, "Chest", "default unlock; the treasure chest"},
    {Kind::kEnemy, "Tree eyed demon", "default unlock"},
    {Kind::kEnemy, "Rats", "Ratizate; Hungry Hofman's ability"},
    {Kind::kEnemy, "Ghosty", "breaks weapons"},
    {Kind::kEnemy, "Flamita", "breaks weapons"},
    {Kind::kEnemy, "Floim", "breaks weapons"},
    {Kind::kEnemy, "Worm demon", "splits when hurt"},
    {Kind::kEnemy, "Wogol", "heals to full when hurt"},
    {Kind::kEnemy, "Lord minotaur", "raises Spikes when hurt"},
    {Kind::kEnemy, "Sibastian", "untouched by area attacks"},
    {Kind::kEnemyType, "Minotaur", "SlayMinotaur"},
    {Kind::kEnemyType, "Nude", "weapons deal nothing"},
    {Kind::kEnemyType, "Skeleton", "only some weapons hurt it"},
    {Kind::kEnemyType, "Eater", "unarmed hits heal it"},
    {Kind::kEnemyType, "BossZombie", "boss loot"},
    {Kind::kEnemyType, "BossDemon", "boss loot"},
    {Kind::kEnemyType, "BossOrc", "boss loot"},
    {Kind::kEnemyType, "Chest", "chest loot"},
    {Kind::kWeapon, "Sword", "default unlock; draw fallback; Knight's ability"},
    {Kind::kWeapon, "Axe", "default unlock; SummonAxe; Moradin"},
    {Kind::kWeapon, "Dagger", "default unlock"},
    {Kind::kWeapon, "Maze", "default unlock"},
    {Kind::kWeapon, "Gold Sword", "default unlock; Angry man's ability"},
    {Kind::kWeapon, "Vampiric Sword", "default unlock"},
    {Kind::kWeapon, "Red Staff", "default unlock; fire slash; hurts skeletons"},
    {Kind::kWeapon, "Baton Spikes", "default unlock; hurts skeletons"},
    {Kind::kWeapon, "Heavy sword", "default unlock"},
    {Kind::kWeapon, "Big Hammer", "default unlock; hurts skeletons"},
    {Kind::kWeapon, "Mace", "hurts skeletons; Lord Shrekio's ability"},
    {Kind::kWeapon, "Necro axe", "hurts skeletons; wears by 1; NecroRage"},
    {Kind::kWeapon, "Monkey sword", "hurts skeletons"},
    {Kind::kWeapon, "Silver halberd", "Death Knight's ability"},
    {Kind::kWeaponEffect, "Gold", "pays coins"},
    {Kind::kWeaponEffect, "Leech", "heals the hero"},
    {Kind::kWeaponEffect, "AreaFire", "fire around the target"},
    {Kind::kWeaponEffect, "AreaDamage", "damage around the hero"},
    {Kind::kWeaponEffect, "SlayMinotaur", "kills minotaurs"},
    {Kind::kWeaponEffect, "Killer", "kills anything"},
    {Kind::kItem, "Coin", "coin heaps"},
    {Kind::kItem, "Health Potion", "chest loot"},
    {Kind::kItem, "Spikes", "raised by Lord minotaur"},
    {Kind::kItemEffect, "Heal", "potions"},
    {Kind::kItemEffect, "Coin", "coin heaps"},
    {Kind::kItemEffect, "Spikes", "spikes"},
};

// The member is a pointer to a string field of T, so one function serves effects and enemy types
// alike: Carried(enemies, &EnemyData::typeEnemy, "Nude") is true once one enemy has that type. The
// match is exact, and an empty list gives false.
template <class T, class Member>
bool Carried(const std::vector<T>& records, Member member, const std::string& value) {
  return std::any_of(records.begin(), records.end(),
                     [&](const T& r) { return r.*member == value; });
}

// Several tests loop over records, and a loop over an empty list passes without checking anything.
// This test makes an empty list show up as a failure of its own.
TEST(ShippedContent, EveryFileLoadsWithRecords) {
  const Shipped& c = Content();
  EXPECT_FALSE(c.heroes.empty());
  EXPECT_FALSE(c.heroesEs.empty());
  EXPECT_GE(c.enemies.size(), 2u);  // the bestiary opens on the one before the last
  EXPECT_GE(c.enemiesEs.size(), 2u);
  EXPECT_FALSE(c.weapons.empty());
  EXPECT_FALSE(c.weaponsEs.empty());
  EXPECT_FALSE(c.items.empty());
}

// Runs the whole table against the English lists and then the Spanish ones, since names and codes
// stay untranslated. Items have a single list, so their checks simply run twice on the same
// records. The expectations do not stop the test, so one run reports every missing literal.
TEST(ShippedContent, EveryLiteralNameOfTheRulesExists) {
  for (const bool spanish : {false, true}) {
    const Shipped& c = Content();
    const auto& heroes = spanish ? c.heroesEs : c.heroes;
    const auto& enemies = spanish ? c.enemiesEs : c.enemies;
    const auto& weapons = spanish ? c.weaponsEs : c.weapons;
    for (const Literal& literal : kLiterals) {
      SCOPED_TRACE(std::string(literal.value) + " (" + literal.use + ")" +
                   (spanish ? " in Spanish" : " in English"));
      const std::string value = literal.value;
      switch (literal.kind) {
        case Kind::kHero:
          EXPECT_EQ(Named(heroes, value).size(), 1u);
          break;
        case Kind::kHeroEffect:
          EXPECT_TRUE(Carried(heroes, &HeroData::effect, value));
          break;
        case Kind::kEnemy:
          EXPECT_EQ(Named(enemies, value).size(), 1u);
          break;
        case Kind::kEnemyType:
          EXPECT_TRUE(Carried(enemies, &EnemyData::typeEnemy, value));
          break;
        case Kind::kWeapon:
          // Two counts are needed. The first rules out a second record that differs only in case,
          // such as "axe" beside "Axe"; the second rules out a lone record with other capitals:
          // "AXE" alone would give 1 and then 0.
          EXPECT_EQ(CountIgnoringCase(weapons, value), 1u);
          EXPECT_EQ(Named(weapons, value).size(), 1u);
          break;
        case Kind::kWeaponEffect:
          EXPECT_TRUE(Carried(weapons, &WeaponData::effect, value));
          break;
        case Kind::kItem:
          EXPECT_EQ(CountIgnoringCase(c.items, value), 1u);
          EXPECT_EQ(Named(c.items, value).size(), 1u);
          break;
        case Kind::kItemEffect:
          EXPECT_TRUE(Carried(c.items, &ItemData::effect, value));
          break;
      }
    }
  }
}

// Ties each name to the effect code it must carry. The kLiterals table checks names and codes
// separately, so it would not notice two items with swapped effects.
TEST(ShippedContent, NamedItemsDoWhatTheRulesExpect) {
  const auto& items = Content().items;
  const std::map<std::string, std::string> effects = {
      {"Coin", "Coin"}, {"Health Potion", "Heal"}, {"Spikes", "Spikes"}};
  for (const auto& [name, effect] : effects) {
    SCOPED_TRACE(name);
    const auto found = Named(items, name);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->effect, effect);
    EXPECT_GT(found[0]->value, 0);
  }
}

// The chest is dealt by name and its loot by type; the bestiary never lands on the last
// record, so the chest stands there.
TEST(ShippedContent, TheChestIsNamedAndTypedChestAndStandsLast) {
  for (const auto* enemies : {&Content().enemies, &Content().enemiesEs}) {
    const auto chests = Named(*enemies, "Chest");
    ASSERT_EQ(chests.size(), 1u);
    EXPECT_EQ(chests[0]->typeEnemy, "Chest");
    // Compares addresses, not contents: Named returns pointers into the list itself, so this holds
    // only if the chest is the very last element. The size check above also ensures that back() is
    // not called on an empty list.
    EXPECT_EQ(&enemies->back(), chests[0]);
    for (const EnemyData& enemy : *enemies) {
      // Comparing the two booleans demands both or neither: a record typed Chest under another
      // name fails, and so does one named Chest with another type.
      EXPECT_EQ(enemy.typeEnemy == "Chest", enemy.name == "Chest") << enemy.name;
    }
  }
}

TEST(ShippedContent, DefaultUnlocksExistAndTheFirstBoardHasTierZeroEnemies) {
  for (const bool spanish : {false, true}) {
    SCOPED_TRACE(spanish ? "Spanish" : "English");
    const auto& enemies = spanish ? Content().enemiesEs : Content().enemies;
    const auto& weapons = spanish ? Content().weaponsEs : Content().weapons;
    int tierZero = 0;
    for (const std::string& name : kDefaultEnemies) {
      const auto found = Named(enemies, name);
      ASSERT_EQ(found.size(), 1u) << name;
      // The chest is left out whatever its tier, so the two tier zero records asked for below must
      // come from the other seven default enemies.
      if (found[0]->tier == 0 && name != "Chest") {
        ++tierZero;
      }
    }
    // The first board is dealt at tier 0 from the default list alone.
    EXPECT_GE(tierZero, 2);
    for (const std::string& name : kDefaultWeapons) {
      EXPECT_EQ(Named(weapons, name).size(), 1u) << name;
    }
  }
}

// Works on a sorted copy of the precedences, so heroes may stand in the file in any order. Once
// sorted, the value at index i must be i, which catches both gaps and repeats: 2, 0, 1 passes, 0,
// 0, 2 fails at index 1, and 0, 1, 3 fails at index 2.
TEST(ShippedContent, HeroPrecedencesRunFromZeroOnceEachWithTheKnightFirst) {
  for (const auto* heroes : {&Content().heroes, &Content().heroesEs}) {
    std::vector<std::int32_t> precedences;
    for (const HeroData& hero : *heroes) {
      precedences.push_back(hero.precedence);
    }
    std::sort(precedences.begin(), precedences.end());
    for (std::size_t i = 0; i < precedences.size(); ++i) {
      EXPECT_EQ(precedences[i], static_cast<std::int32_t>(i));
    }
    const auto knight = Named(*heroes, "Knight");
    ASSERT_EQ(knight.size(), 1u);
    EXPECT_EQ(knight[0]->precedence, 0);
  }
}

// Hero and weapon lookups ignore letter case; enemy lookups do not, and items are found
// either way. Each must find exactly one record.
TEST(ShippedContent, RecordNamesAreUnique) {
  const Shipped& c = Content();
  for (const auto* heroes : {&c.heroes, &c.heroesEs}) {
    for (const HeroData& hero : *heroes) {
      // Each record finds itself, so a count of 1 means that no other shares its name.
      EXPECT_EQ(CountIgnoringCase(*heroes, hero.name), 1u) << hero.name;
    }
  }
  for (const auto* weapons : {&c.weapons, &c.weaponsEs}) {
    for (const WeaponData& weapon : *weapons) {
      EXPECT_EQ(CountIgnoringCase(*weapons, weapon.name), 1u) << weapon.name;
    }
  }
  for (const auto* enemies : {&c.enemies, &c.enemiesEs}) {
    for (const EnemyData& enemy : *enemies) {
      // Exact comparison, so enemies named "Rats" and "rats" would both pass here, while such a
      // pair among weapons would fail.
      EXPECT_EQ(Named(*enemies, enemy.name).size(), 1u) << enemy.name;
    }
  }
  for (const ItemData& item : c.items) {
    EXPECT_EQ(CountIgnoringCase(c.items, item.name), 1u) << item.name;
  }
}

TEST(ShippedContent, HeroesStartWithExistingWeaponsAndFilterOnExistingNames) {
  const Shipped& c = Content();
  for (const bool spanish : {false, true}) {
    const auto& heroes = spanish ? c.heroesEs : c.heroes;
    const auto& weapons = spanish ? c.weaponsEs : c.weapons;
    for (const HeroData& hero : heroes) {
      SCOPED_TRACE(hero.name + (spanish ? " in Spanish" : " in English"));
      // The starting weapon is looked up ignoring case, so "gold sword" would find "Gold Sword";
      // the same spelling in weaponFilter below would fail.
      EXPECT_EQ(CountIgnoringCase(weapons, hero.weapon), 1u) << hero.weapon;
      // Filters compare names exactly.
      for (const std::string& name : hero.weaponFilter) {
        EXPECT_EQ(Named(weapons, name).size(), 1u) << name;
      }
      // Items have one list, so Spanish heroes must filter by the same item names as English ones.
      for (const std::string& name : hero.itemFilter) {
        EXPECT_EQ(Named(c.items, name).size(), 1u) << name;
      }
      // The random item draw never deals the last of several candidates, so a filter of
      // several items would silently drop one.
      EXPECT_LE(hero.itemFilter.size(), 1u);
    }
  }
}

TEST(ShippedContent, HeroEffectCodesAreDistinct) {
  std::set<std::string> codes;
  for (const HeroData& hero : Content().heroes) {
    if (!hero.effect.empty()) {
      // The second member of insert's result is false when the code is already in the set. Heroes
      // without a code are skipped, as any number of them may have none.
      EXPECT_TRUE(codes.insert(hero.effect).second) << hero.effect;
    }
  }
}

// The assertion ends only this helper, not the test that called it, and it keeps the loop from
// reading past the shorter list. Matching goes by position, so the same records in another order
// fail too.
template <class T>
void ExpectSameNamesInOrder(const std::vector<T>& english, const std::vector<T>& spanish) {
  ASSERT_EQ(english.size(), spanish.size());
  for (std::size_t i = 0; i < english.size(); ++i) {
    EXPECT_EQ(english[i].name, spanish[i].name) << "record " << i;
  }
}

// Only the texts may differ between the languages: the profile and the rules hold names
// and numbers that must mean the same in either.
TEST(ShippedContent, SpanishFilesPairWithTheEnglishOnes) {
  const Shipped& c = Content();
  ExpectSameNamesInOrder(c.heroes, c.heroesEs);
  ExpectSameNamesInOrder(c.enemies, c.enemiesEs);
  ExpectSameNamesInOrder(c.weapons, c.weaponsEs);
  // A size mismatch does not stop the test, so the loop ends at the shorter list: with 13 English
  // and 12 Spanish heroes it compares the first 12.
  for (std::size_t i = 0; i < std::min(c.heroes.size(), c.heroesEs.size()); ++i) {
    HeroData spanish = c.heroesEs[i];
    SCOPED_TRACE(spanish.name);
    // The texts have to be compared before the copies below replace them; equal texts count as a
    // record left untranslated.
    EXPECT_NE(spanish.description, c.heroes[i].description);
    EXPECT_NE(spanish.habilityDescription, c.heroes[i].habilityDescription);
    spanish.description = c.heroes[i].description;
    spanish.habilityDescription = c.heroes[i].habilityDescription;
    // Both translated texts now come from the English record, so a difference found here lies in
    // some other field.
    EXPECT_EQ(spanish, c.heroes[i]);
  }
  // Enemies go the same way with one text instead of two. Another translated field would need its
  // own check and copy before the final comparison.
  for (std::size_t i = 0; i < std::min(c.enemies.size(), c.enemiesEs.size()); ++i) {
    EnemyData spanish = c.enemiesEs[i];
    SCOPED_TRACE(spanish.name);
    EXPECT_NE(spanish.description, c.enemies[i].description);
    spanish.description = c.enemies[i].description;
    EXPECT_EQ(spanish, c.enemies[i]);
  }
  for (std::size_t i = 0; i < std::min(c.weapons.size(), c.weaponsEs.size()); ++i) {
    WeaponData spanish = c.weaponsEs[i];
    SCOPED_TRACE(spanish.name);
    EXPECT_NE(spanish.description, c.weapons[i].description);
    spanish.description = c.weapons[i].description;
    EXPECT_EQ(spanish, c.weapons[i]);
  }
}

}  // namespace
}  // namespace torchward
