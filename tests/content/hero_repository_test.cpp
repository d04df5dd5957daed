// The hero catalogue over the small fixture file, in file order: Rogue (precedence 3),
// Knight (0; health 10; upgrade costs 100, 250, 600), Wizard (4), Zumbi (1), Moradin (2).
#include "content/hero_repository.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "content/lookup_error.h"
#include "support/world_fixture.h"

namespace torchward {
namespace {

using testing::ContentFixture;
using testing::CountLinesStartingWith;
using testing::WorldFixture;

std::vector<std::string> Names(const std::vector<HeroRecord>& heroes) {
  std::vector<std::string> names;
  for (const HeroRecord& hero : heroes) {
    names.push_back(hero->name);
  }
  return names;
}

class HeroRepositoryTest : public ::testing::Test {
 protected:
  // Replaces all levels instead of merging, so a hero left out of a case counts as not owned.
  void SetLevels(const std::vector<std::pair<std::string, int>>& levels) {
    game.selection->heroUpgrades = {levels.begin(), levels.end()};
  }

  WorldFixture game{ContentFixture("small")};
  // Members are built in the order they are declared, so game must stay above this line: the world
  // has to stand before Instance is called.
  HeroRepository& heroes = HeroRepository::Instance();
};

// Health is the base plus the level, and the price is the table entry at the level, held within
// the table. Level 1 gives 10 + 1 = 11 and the second price, 250; level 7 gives 17 but stays at
// the last price, 600; level -3 gives 7 and the first price, 100.
TEST_F(HeroRepositoryTest, UpgradesAddHealthAndPriceTheNextStep) {
  struct Case {
    std::vector<std::pair<std::string, int>> owned;
    int health;
    int nextUpgradeCost;
  };
  const Case cases[] = {
      {{}, 10, 100},  // not owned: base health, the purchase price
      {{{"Knight", 0}}, 10, 100},
      {{{"Knight", 1}}, 11, 250},
      {{{"Knight", 2}}, 12, 600},
      {{{"Knight", 3}}, 13, 600},
      {{{"Knight", 7}}, 17, 600},
      {{{"Wizard", 4}, {"Knight", 2}}, 12, 600},
      // Levels are kept under the exact name.
      {{{"knight", 5}}, 10, 100},
      // A damaged profile or backend copy: no overflow, no price from beyond the table.
      {{{"Knight", INT_MAX}}, INT_MAX, 600},
      {{{"Knight", -3}}, 7, 100},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE("case " + std::to_string(i));
    SetLevels(c.owned);
    // All four ways to reach the Knight must agree. The level is read under the record's own name,
    // not the spelling asked for: with {"knight", 5} owned, even a lookup of "knight" finds no
    // level and gives health 10.
    for (const HeroData& hero :
         {heroes.GetHeroWithUpgradesByName("Knight"), heroes.GetHeroWithUpgradesByName("KNIGHT"),
          heroes.GetHeroWithUpgradesByName("knight"), heroes.GetHeroWithUpgradesByPrecedence(0)}) {
      EXPECT_EQ(hero.name, "Knight");
      EXPECT_EQ(hero.health, c.health);
      EXPECT_EQ(hero.nextUpgradeCost, c.nextUpgradeCost);
    }
    // ApplyUpgrades writes into its argument, so it gets a projected copy. The check relies on the
    // Knight being the fixture's current hero.
    HeroData copy = heroes.GetCurrentActiveHero()->Project();
    EXPECT_EQ(&heroes.ApplyUpgrades(copy), &copy) << "ApplyUpgrades changes the given record";
    EXPECT_EQ(copy.health, c.health);
  }
  // If an upgrade were written into the shared record, the levels of the cases above would have
  // piled up in it. The price is filled in only on upgraded copies, so it is still 0 here.
  const HeroRecord catalogue = heroes.GetCurrentActiveHero();
  EXPECT_EQ(catalogue->health, 10);
  EXPECT_EQ(catalogue->nextUpgradeCost, 0) << "the record keeps its loaded value";
}

TEST_F(HeroRepositoryTest, TheCurrentHeroIsTheCatalogueRecordWithoutUpgrades) {
  // Nine levels would lift the Wizard from 8 to 17, so the health check below shows that they are
  // not applied.
  SetLevels({{"Knight", 4}, {"Wizard", 9}});
  FixedContentSelection& profile = *game.selection;
  // The current hero is read from the profile on each call, so a change needs no refill of the
  // repository.
  profile.currentHero = "Wizard";
  const HeroRecord wizard = heroes.GetCurrentActiveHero();
  EXPECT_EQ(wizard->name, "Wizard");
  EXPECT_EQ(wizard->health, 8);
  EXPECT_EQ(wizard->weaponFilter, (std::vector<std::string>{"Red Staff"}));
  EXPECT_EQ(wizard.get(), heroes.Heroes[2].get());
  // Exact name only.
  profile.currentHero = "wizard";
  EXPECT_THROW(heroes.GetCurrentActiveHero(), LookupError);
  // An empty name does not fall back to a default hero.
  profile.currentHero = "";
  EXPECT_THROW(heroes.GetCurrentActiveHero(), LookupError);
}

TEST_F(HeroRepositoryTest, PrecedenceOrdersTheSelection) {
  EXPECT_EQ(Names(heroes.Heroes),
            (std::vector<std::string>{"Rogue", "Knight", "Wizard", "Zumbi", "Moradin"}));
  EXPECT_EQ(Names(heroes.GetHeroesByPrecedence()),
            (std::vector<std::string>{"Knight", "Zumbi", "Moradin", "Rogue", "Wizard"}));
  // The largest precedence value, not the number of heroes: five heroes run from 0 to 4.
  EXPECT_EQ(heroes.GetMaxPrecidence(), 4);
  const std::vector<std::string> byPrecedence = {"Knight", "Zumbi", "Moradin", "Rogue", "Wizard"};
  // The fixture's precedences have no gaps, so each one also serves as the index into
  // byPrecedence.
  for (int precedence = 0; precedence <= 4; ++precedence) {
    EXPECT_EQ(heroes.GetHeroWithUpgradesByPrecedence(precedence).name,
              byPrecedence[static_cast<std::size_t>(precedence)]);
  }
  // One past the largest precedence throws; the lookup neither wraps around nor stops at the last
  // hero.
  EXPECT_THROW(heroes.GetHeroWithUpgradesByPrecedence(5), LookupError);
  EXPECT_THROW(heroes.GetHeroWithUpgradesByName("Paladin"), LookupError);
}

TEST_F(HeroRepositoryTest, EachBrowseByPrecedenceLogsTheHeroCountOnce) {
  // Drops the lines from the setup, so the exact comparison below sees only these three calls.
  game.log.Clear();
  heroes.GetHeroWithUpgradesByPrecedence(1);
  heroes.GetHeroWithUpgradesByPrecedence(3);
  // The count is logged before the lookup fails, so this call adds the third line although it
  // throws.
  EXPECT_THROW(heroes.GetHeroWithUpgradesByPrecedence(8), LookupError);
  EXPECT_EQ(game.log.Texts(),
            (std::vector<std::string>{"Heroes count: 5", "Heroes count: 5", "Heroes count: 5"}));
  // Lookup by name and the sorted list log no count, so the total stays at three.
  heroes.GetHeroWithUpgradesByName("Zumbi");
  heroes.GetHeroesByPrecedence();
  EXPECT_EQ(CountLinesStartingWith(game.log, "Heroes count: "), 3u);
}

TEST(HeroRepositoryDuplicates, TiesKeepFileOrderAndAmbiguousLookupsFail) {
  // Knight (0), KNIGHT (1), Wizard (1).
  WorldFixture game(ContentFixture("duplicates"));
  const HeroRepository& heroes = HeroRepository::Instance();
  // KNIGHT and Wizard share precedence 1 and keep their file order, so the sort must be stable.
  EXPECT_EQ(Names(heroes.GetHeroesByPrecedence()),
            (std::vector<std::string>{"Knight", "KNIGHT", "Wizard"}));
  EXPECT_EQ(heroes.GetMaxPrecidence(), 1);
  // This lookup ignores letter case, so "Knight" also matches KNIGHT. The exact spelling does not
  // win; two matches throw.
  EXPECT_THROW(heroes.GetHeroWithUpgradesByName("Knight"), LookupError);
  EXPECT_THROW(heroes.GetHeroWithUpgradesByPrecedence(1), LookupError);
  EXPECT_EQ(heroes.GetHeroWithUpgradesByPrecedence(0).name, "Knight");
  // The current hero is matched exactly, so it is still found.
  EXPECT_EQ(heroes.GetCurrentActiveHero()->name, "Knight");
}

TEST(HeroRepositoryEmpty, TheLargestPrecedenceNeedsAHero) {
  WorldFixture game(ContentFixture("damaged"));
  const HeroRepository& heroes = HeroRepository::Instance();
  // The checks below mean something only with no heroes loaded, so the test stops here otherwise.
  ASSERT_TRUE(heroes.Heroes.empty());
  // An empty catalogue has no largest value, so this throws, while the sorted list below is simply
  // empty.
  EXPECT_THROW(heroes.GetMaxPrecidence(), LookupError);
  EXPECT_TRUE(heroes.GetHeroesByPrecedence().empty());
  EXPECT_THROW(heroes.GetCurrentActiveHero(), LookupError);
}

}  // namespace
}  // namespace torchward
