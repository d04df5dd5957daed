// The weapon catalogue over the small fixture world: Sword and Dagger (rarity 0), Mace (1),
// Heavy sword (2) and Red Staff (3). A fresh profile unlocks all but the Mace.
#include "content/weapon_repository.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/lookup_error.h"
#include "engine/random.h"
#include "support/world_fixture.h"

namespace torchward {
namespace {

using testing::ContentFixture;
using testing::ExpectShares;
using testing::Tally;
using testing::WorldFixture;

using Filter = std::vector<std::string>;
using Shares = std::vector<std::pair<std::string, double>>;

// gtest builds a new fixture object for each TEST_F, so every test starts from its own small
// world. The repository is reached through Instance(), and its player list holds whatever Unlock
// put there last.
class WeaponRepositoryTest : public ::testing::Test {
 protected:
  // Replaces the profile's whole unlock list and rebuilds the repository's player list from it;
  // without the rebuild, draws would go on using the previous list. The result refers to the one
  // shared repository, so a later call also changes what an earlier result sees.
  WeaponRepository& Unlock(std::vector<std::string> names) {
    game.selection->weaponsBought = std::move(names);
    WeaponRepository& weapons = WeaponRepository::Instance();
    weapons.FillWeaponsPlayerList();
    return weapons;
  }

  WorldFixture game{ContentFixture("small")};
};

TEST_F(WeaponRepositoryTest, BelowRarityZeroTheSwordComesOutWhateverTheFilter) {
  // The second list leaves the Sword out, so the draw can only have taken it from the whole
  // catalogue, not from the unlocked weapons.
  for (const auto& unlocked : {Filter{"Sword", "Dagger", "Red Staff"}, Filter{"Red Staff"}}) {
    const WeaponRepository& weapons = Unlock(unlocked);
    for (const Filter& filter : {Filter{}, Filter{"Red Staff"}, Filter{"Mace"}}) {
      for (const int rarity : {-1, -4}) {
        SCOPED_TRACE(::testing::PrintToString(unlocked) + " filter " +
                     ::testing::PrintToString(filter) + " r " + std::to_string(rarity));
        const WeaponData drawn = weapons.GetWeaponByTierWeight(rarity, filter, testing::Rng());
        EXPECT_EQ(drawn.name, "Sword");
        EXPECT_EQ(drawn.value, 3);
      }
    }
  }
}

// Without a filter the rarity bounds the draw; when nothing unlocked is that low the bound
// steps down, and below 0 the sword (unlocked or not) comes out.
TEST_F(WeaponRepositoryTest, TheRarityBoundsTheDrawAndStepsDownWhenNothingFits) {
  struct Case {
    Filter unlocked;
    int rarity;
    Shares shares;
  };
  // A weapon fits when its rarity is at most the bound, so stepping down can only shrink the
  // choice. With Heavy sword (2) and Red Staff (3), bounds 1 and 0 find nothing and the Sword
  // comes out although it is not unlocked, while bound 2 lets in the Heavy sword alone. A bound of
  // 100, above the highest rarity, lets in all five.
  const Case cases[] = {
      {{"Sword", "Dagger", "Heavy sword"}, 1, {{"Sword", 0.5}, {"Dagger", 0.5}}},
      {{"Sword", "Dagger", "Heavy sword"},
       2,
       {{"Sword", 1.0 / 3}, {"Dagger", 1.0 / 3}, {"Heavy sword", 1.0 / 3}}},
      {{"Heavy sword", "Red Staff"}, 1, {{"Sword", 1.0}}},
      {{"Heavy sword", "Red Staff"}, 2, {{"Heavy sword", 1.0}}},
      {{"Heavy sword", "Red Staff"}, 3, {{"Heavy sword", 0.5}, {"Red Staff", 0.5}}},
      {{"Mace", "Red Staff"}, 2, {{"Mace", 1.0}}},
      {{}, 3, {{"Sword", 1.0}}},
      {{"Sword", "Dagger", "Mace", "Heavy sword", "Red Staff"},
       100,
       {{"Sword", 0.2}, {"Dagger", 0.2}, {"Mace", 0.2}, {"Heavy sword", 0.2}, {"Red Staff", 0.2}}},
  };
  // The fixed seed repeats the same draws on each run, so the comparison with the expected shares
  // cannot pass one time and fail the next.
  testing::Rng().Seed(21);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.unlocked) + " r " + std::to_string(c.rarity));
    const WeaponRepository& weapons = Unlock(c.unlocked);
    constexpr int kDraws = 4000;
    ExpectShares(
        Tally<std::string>(
            kDraws,
            [&] { return weapons.GetWeaponByTierWeight(c.rarity, {}, testing::Rng()).name; }),
        kDraws, c.shares);
  }
}

// With a filter, the rarity only decides whether the sword comes out; the candidates are the
// unlocked weapons the filter names exactly.
TEST_F(WeaponRepositoryTest, AFilterReplacesTheRarityCandidates) {
  struct Case {
    Filter unlocked;
    Filter filter;
    Shares shares;
  };
  const Filter kUsual = {"Sword", "Dagger", "Heavy sword", "Red Staff"};
  // The filter compares letter case too: "red staff" finds nothing here, though GetWeapon would
  // accept it. "Mace" finds nothing because kUsual lacks it. An empty result gives the sword; it
  // does not turn into a draw without the filter.
  const Case cases[] = {
      {kUsual, {"Red Staff"}, {{"Red Staff", 1.0}}},
      {kUsual, {"Red Staff", "Dagger"}, {{"Dagger", 0.5}, {"Red Staff", 0.5}}},
      {kUsual, {"Mace"}, {{"Sword", 1.0}}},
      {kUsual, {"red staff"}, {{"Sword", 1.0}}},
      {kUsual, {"Nothing at all"}, {{"Sword", 1.0}}},
      // The sword is not unlocked, yet it is the fallback.
      {{"Dagger", "Heavy sword"}, {"Mace"}, {{"Sword", 1.0}}},
  };
  testing::Rng().Seed(22);
  for (const Case& c : cases) {
    const WeaponRepository& weapons = Unlock(c.unlocked);
    // Red Staff has rarity 3 yet must come out at bounds 0 and 1 as well, which shows that the
    // filter sets the bound aside.
    for (const int rarity : {0, 1, 3, 5}) {
      SCOPED_TRACE(::testing::PrintToString(c.filter) + " r " + std::to_string(rarity));
      constexpr int kDraws = 2000;
      ExpectShares(
          Tally<std::string>(
              kDraws,
              [&] { return weapons.GetWeaponByTierWeight(rarity, c.filter, testing::Rng()).name; }),
          kDraws, c.shares);
    }
  }
}

TEST_F(WeaponRepositoryTest, EveryQueryHandsOutACopy) {
  WeaponRepository& weapons = Unlock({"Sword", "Red Staff"});
  WeaponData drawn = weapons.GetWeaponByTierWeight(5, {"Red Staff"}, testing::Rng());
  WeaponData named = weapons.GetWeapon("red staff");
  WeaponData unlocked = weapons.GetWeaponPlayerList("RED STAFF");
  WeaponData sword = weapons.GetWeaponByTierWeight(-1, {}, testing::Rng());
  // The four copies come from a filtered draw, the two name lookups and the sword fallback. If one
  // of them shared its record with the catalogue, the zero written here would show up in the
  // checks below.
  for (WeaponData* copy : {&drawn, &named, &unlocked, &sword}) {
    copy->value = 0;
  }
  EXPECT_EQ(weapons.GetWeapon("Red Staff").value, 5);
  EXPECT_EQ(weapons.GetWeapon("Sword").value, 3);
  for (const WeaponRecord& record : weapons.Weapons) {
    EXPECT_NE(record->value, 0) << record->name;
  }
}

TEST_F(WeaponRepositoryTest, NameLookupsIgnoreLetterCaseAndNeedExactlyOneRecord) {
  const WeaponRepository& weapons = Unlock({"Sword", "Red Staff"});
  EXPECT_EQ(weapons.GetWeapon("hEAVY SWORD").name, "Heavy sword");
  EXPECT_EQ(weapons.GetWeapon("Mace").rarity, 1);
  // The Mace was just found in the whole catalogue; the player list holds only what Unlock gave
  // it, so the same name fails here.
  EXPECT_THROW(weapons.GetWeaponPlayerList("Mace"), LookupError) << "not unlocked";
  EXPECT_EQ(weapons.GetWeaponPlayerList("red staff").name, "Red Staff");
  EXPECT_THROW(weapons.GetWeapon("Swords"), LookupError);
  EXPECT_THROW(weapons.GetWeapon(""), LookupError);
}

// Builds its own world because the shared fixture is tied to the small content. The fallback below
// rarity 0 fails along with the lookup, so it too depends on there being exactly one sword.
TEST(WeaponRepositoryDuplicates, TwoSwordsInAnyCaseBreakTheLookupAndTheFallback) {
  WorldFixture game(ContentFixture("duplicates"));
  WeaponRepository& weapons = WeaponRepository::Instance();
  EXPECT_THROW(weapons.GetWeapon("Sword"), LookupError);
  EXPECT_THROW(weapons.GetWeaponByTierWeight(-1, {}, testing::Rng()), LookupError);
}

}  // namespace
}  // namespace torchward
