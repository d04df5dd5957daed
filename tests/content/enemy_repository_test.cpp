// The enemy catalogue over the small fixture world: Goblin and Cakky (tier 0), Snukka (tier 1)
// and Minotaur (tier 3). A fresh profile unlocks the first three.
#include "content/enemy_repository.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// Keeps the order of the records, so comparing the result checks membership, order and repeats at
// once.
std::vector<std::string> Names(const std::vector<EnemyRecord>& records) {
  std::vector<std::string> names;
  for (const EnemyRecord& record : records) {
    names.push_back(record->name);
  }
  return names;
}

// Compares addresses, not fields, so an equal copy does not count; this is how the tests tell a
// shared record from a duplicate.
bool HoldsTheSameObject(const std::vector<EnemyRecord>& list, const EnemyRecord& record) {
  return std::any_of(list.begin(), list.end(),
                     [&record](const EnemyRecord& r) { return r.get() == record.get(); });
}

class EnemyRepositoryTest : public ::testing::Test {
 protected:
  // The names must be set before the fill, because the fill is what rebuilds PlayerEnemies from
  // enemiesBought.
  EnemyRepository& Unlock(std::vector<std::string> names) {
    game.selection->enemiesBought = std::move(names);
    EnemyRepository& enemies = EnemyRepository::Instance();
    enemies.FillEnemiesPlayerList();
    return enemies;
  }

  WorldFixture game{ContentFixture("small")};
};

// The tier is an upper limit and each candidate weighs the same, whatever its own tier. No enemy
// has tier 2, so that case repeats the shares of tier 1; tier 5 lies above them all and gives each
// of the four 1/4.
TEST_F(EnemyRepositoryTest, TierDrawIsUniformOverEveryUnlockedEnemyUpToTheTier) {
  struct Case {
    int tier;
    std::vector<std::pair<std::string, double>> shares;
  };
  const Case cases[] = {
      {0, {{"Goblin", 1.0 / 2}, {"Cakky", 1.0 / 2}}},
      {1, {{"Goblin", 1.0 / 3}, {"Cakky", 1.0 / 3}, {"Snukka", 1.0 / 3}}},
      {2, {{"Goblin", 1.0 / 3}, {"Cakky", 1.0 / 3}, {"Snukka", 1.0 / 3}}},
      {5, {{"Goblin", 1.0 / 4}, {"Cakky", 1.0 / 4}, {"Snukka", 1.0 / 4}, {"Minotaur", 1.0 / 4}}},
  };
  const EnemyRepository& enemies = Unlock({"Goblin", "Cakky", "Snukka", "Minotaur"});
  // A fixed seed repeats the same draws on each run, so the share check does not fail by chance
  // now and then.
  testing::Rng().Seed(11);
  for (const Case& c : cases) {
    SCOPED_TRACE("tier " + std::to_string(c.tier));
    // Divides evenly by 2, 3 and 4 candidates: 3000, 2000 or 1500 expected draws each.
    constexpr int kDraws = 6000;
    const auto counts = Tally<std::string>(kDraws, [&] {
      const EnemyRecord drawn = enemies.GetRandomEnemyByTier(c.tier, testing::Rng());
      EXPECT_TRUE(HoldsTheSameObject(enemies.PlayerEnemies, drawn));
      return drawn->name;
    });
    ExpectShares(counts, kDraws, c.shares);
  }
}

TEST_F(EnemyRepositoryTest, TheUnlockedListFollowsTheFileOrderOnceEach) {
  struct Case {
    std::vector<std::string> bought;
    std::vector<std::string> unlocked;
  };
  const Case cases[] = {
      // "Chest" is not in this file: skipped without a message.
      {{"Goblin", "Chest"}, {"Goblin"}},
      // File order, not the order of the unlock list; duplicates do not duplicate records.
      {{"Minotaur", "Goblin", "Minotaur", "Goblin"}, {"Goblin", "Minotaur"}},
      // Exact comparison.
      {{"goblin", "MINOTAUR"}, {}},
      {{}, {}},
  };
  // Whatever this first call logs is wiped by the Clear in the loop, so the empty-log check covers
  // only the fills.
  EnemyRepository::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bought));
    game.log.Clear();
    EnemyRepository& enemies = Unlock(c.bought);
    EXPECT_EQ(Names(enemies.PlayerEnemies), c.unlocked);
    // A fill must replace the list. If it appended, {"Goblin"} would become {"Goblin", "Goblin"}
    // here.
    enemies.FillEnemiesPlayerList();
    EXPECT_EQ(Names(enemies.PlayerEnemies), c.unlocked) << "after a second fill";
    // The fill only reads the full catalogue: locked enemies stay in it, in file order.
    EXPECT_EQ(Names(enemies.Enemies),
              (std::vector<std::string>{"Goblin", "Cakky", "Snukka", "Minotaur"}));
    for (const EnemyRecord& record : enemies.PlayerEnemies) {
      EXPECT_TRUE(HoldsTheSameObject(enemies.Enemies, record)) << record->name;
    }
    EXPECT_TRUE(game.log.Lines().empty()) << ::testing::PrintToString(game.log.Texts());
  }
}

TEST_F(EnemyRepositoryTest, NameLookupsMatchExactlyInTheirOwnList) {
  // Snukka and Minotaur stay locked, so the two lists differ and a lookup in the wrong one shows.
  const EnemyRepository& enemies = Unlock({"Goblin", "Cakky"});
  const EnemyRecord goblin = enemies.GetEnemyByName("Goblin");
  EXPECT_EQ(goblin->name, "Goblin");
  EXPECT_EQ(goblin->health, 5);
  EXPECT_TRUE(HoldsTheSameObject(enemies.Enemies, goblin)) << "a query copies no record";

  EXPECT_THROW(enemies.GetEnemyByName("goblin"), LookupError);
  // Names are not trimmed: one trailing space is enough to miss.
  EXPECT_THROW(enemies.GetEnemyByName("Goblin "), LookupError);
  EXPECT_THROW(enemies.GetEnemyByName("Minotaur"), LookupError) << "not unlocked";

  const EnemyRecord minotaur = enemies.GetEnemyByNameNormalList("Minotaur");
  EXPECT_EQ(minotaur->tier, 3);
  // Found in the full catalogue, yet absent from the unlocked list, so the NormalList lookup
  // ignores what was bought.
  EXPECT_FALSE(HoldsTheSameObject(enemies.PlayerEnemies, minotaur));
  EXPECT_THROW(enemies.GetEnemyByNameNormalList("minotaur"), LookupError);
  EXPECT_THROW(enemies.GetEnemyByNameNormalList("Chest"), LookupError);
}

TEST_F(EnemyRepositoryTest, ListQueriesFilterTheirOwnListInOrder) {
  const EnemyRepository& enemies = Unlock({"Goblin", "Cakky", "Snukka"});
  EXPECT_EQ(Names(enemies.GetEnemiesByTier(0)), (std::vector<std::string>{"Goblin", "Cakky"}));
  // Here the tier must match exactly, unlike in GetRandomEnemyByTier: three enemies lie below tier
  // 2, but none is on it. No match gives an empty list, not an exception.
  EXPECT_TRUE(enemies.GetEnemiesByTier(2).empty());
  EXPECT_TRUE(enemies.GetEnemiesByTier(3).empty()) << "the Minotaur is not unlocked";
  EXPECT_EQ(Names(enemies.GetEnemiesByTierNormalList(3)), (std::vector<std::string>{"Minotaur"}));
  // The type is a field apart from the name: Snukka (tier 1) is also of type "Goblin", while Cakky
  // is not.
  EXPECT_EQ(Names(enemies.GetEnemiesByType("Goblin")),
            (std::vector<std::string>{"Goblin", "Snukka"}));
  EXPECT_TRUE(enemies.GetEnemiesByType("goblin").empty());
  EXPECT_TRUE(enemies.GetEnemiesByType("Minotaur").empty());
  EXPECT_EQ(Names(enemies.GetEnemiesByTypeNormalList("Minotaur")),
            (std::vector<std::string>{"Minotaur"}));
}

TEST_F(EnemyRepositoryTest, TierAndTypeDrawNeedsACandidateOfExactlyThatTier) {
  const EnemyRepository& enemies = Unlock({"Goblin", "Cakky", "Snukka", "Minotaur"});
  testing::Rng().Seed(3);
  // Each pair of tier and type leaves one candidate, so the result must not vary. Repeating the
  // draw exposes a wrong extra candidate that a single draw could miss by luck.
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(enemies.GetRandomEnemyByTierAndType(0, "Goblin", testing::Rng())->name, "Goblin");
    EXPECT_EQ(enemies.GetRandomEnemyByTierAndType(1, "Goblin", testing::Rng())->name, "Snukka");
  }
  // This draw does not widen: "Goblin" has candidates at tiers 0 and 1, but asking for tier 2
  // still throws.
  EXPECT_THROW(enemies.GetRandomEnemyByTierAndType(2, "Goblin", testing::Rng()), LookupError);
  EXPECT_THROW(enemies.GetRandomEnemyByTierAndType(0, "Minotaur", testing::Rng()), LookupError);
}

// No unlocked enemy at or below the tier: the draw widens to the lowest unlocked tier, with a
// warning, because every caller needs an enemy.
TEST_F(EnemyRepositoryTest, WithNoCandidateTheDrawTakesTheLowestUnlockedTier) {
  // The lowest unlocked tier is Snukka's 1, so both 0 and -1 below find no candidate. A negative
  // tier is handled like any other that is too low.
  const EnemyRepository& enemies = Unlock({"Minotaur", "Snukka"});
  testing::Rng().Seed(5);
  for (const int tier : {0, -1}) {
    game.log.Clear();
    EXPECT_EQ(enemies.GetRandomEnemyByTier(tier, testing::Rng())->name, "Snukka");
    // The log is cleared on each pass, so this means exactly one warning per widened draw.
    EXPECT_EQ(game.log.Texts(engine::LogLevel::kWarning).size(), 1u);
  }
  game.log.Clear();
  // The limit includes the tier itself: Snukka, at tier 1, is a regular candidate here.
  EXPECT_EQ(enemies.GetRandomEnemyByTier(1, testing::Rng())->name, "Snukka");
  EXPECT_TRUE(game.log.Lines().empty()) << "a candidate was there";

  // "Chest" names no enemy, so the unlocked list is empty. With no lowest tier to widen to, the
  // draw throws, however high the tier asked for.
  const EnemyRepository& none = Unlock({"Chest"});
  EXPECT_THROW(none.GetRandomEnemyByTier(10, testing::Rng()), LookupError);
}

TEST(EnemyRepositoryDuplicates, ANameOnTwoRecordsIsALookupError) {
  WorldFixture game(ContentFixture("duplicates"));
  game.selection->enemiesBought = {"Twin", "Goblin"};
  EnemyRepository& enemies = EnemyRepository::Instance();
  enemies.FillEnemiesPlayerList();
  // Two names unlock three records: the fill takes both "Twin" records, and the clash shows only
  // when that name is looked up.
  EXPECT_EQ(enemies.PlayerEnemies.size(), 3u);
  EXPECT_THROW(enemies.GetEnemyByName("Twin"), LookupError);
  EXPECT_THROW(enemies.GetEnemyByNameNormalList("Twin"), LookupError);
  // A clash on one name leaves the lookups of other names working.
  EXPECT_EQ(enemies.GetEnemyByName("Goblin")->name, "Goblin");
}

}  // namespace
}  // namespace torchward
