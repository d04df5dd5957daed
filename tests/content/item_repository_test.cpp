// The item catalogue over the small fixture file: "Health Potion", "Coin" (value 5) and
// "Spikes", in that order.
#include "content/item_repository.h"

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

using Filter = std::vector<std::string>;

// Compared with whole log lines below, so it must match the repository's wording to the letter.
constexpr const char* kNoItemsWarning = "No items after filtering, make sure this is intended";

class ItemRepositoryTest : public ::testing::Test {
 protected:
  WorldFixture game{ContentFixture("small")};
  // Declared after game, so that the world stands before Instance is called.
  ItemRepository& items = ItemRepository::Instance();
};

// The draw has one outcome fewer than there are candidates: the last one in file order is
// dealt only by name. A single candidate is always dealt.
TEST_F(ItemRepositoryTest, RandomDrawLeavesOutTheLastCandidate) {
  struct Case {
    Filter filter;
    std::vector<std::pair<std::string, double>> shares;
  };
  // An empty filter admits all three items, which leaves two outcomes at 1/2 each. {"Spikes",
  // "Health Potion"} becomes Health Potion, Spikes in file order; Spikes is last and drops out, so
  // Health Potion is dealt each time.
  const Case cases[] = {
      {{}, {{"Health Potion", 0.5}, {"Coin", 0.5}}},
      {{"Spikes"}, {{"Spikes", 1.0}}},
      {{"Health Potion"}, {{"Health Potion", 1.0}}},
      // Candidates keep file order, whatever order the filter names them in.
      {{"Spikes", "Health Potion"}, {{"Health Potion", 1.0}}},
      {{"Spikes", "Coin", "Health Potion"}, {{"Health Potion", 0.5}, {"Coin", 0.5}}},
  };
  testing::Rng().Seed(31);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.filter));
    constexpr int kDraws = 4000;
    const auto counts = Tally<std::string>(kDraws, [&] {
      const ItemRecord drawn = items.GetItemByName("random", c.filter, testing::Rng());
      // The catalogue's own record, not a copy.
      EXPECT_TRUE(std::any_of(items.Items.begin(), items.Items.end(),
                              [&](const ItemRecord& r) { return r.get() == drawn.get(); }));
      return drawn->name;
    });
    ExpectShares(counts, kDraws, c.shares);
  }
  // The log is not cleared between cases, so this covers all the draws above, those with a single
  // candidate included.
  EXPECT_FALSE(game.log.Contains(kNoItemsWarning));
}

TEST_F(ItemRepositoryTest, AFilterNamingNoItemGivesACoinHeapOfSixToThirteen) {
  testing::Rng().Seed(32);
  // The second filter spells real items in the wrong case: filter names match exactly, unlike
  // names passed to GetItemByName.
  for (const Filter& filter : {Filter{"Elixir"}, Filter{"spikes", "coin"}}) {
    SCOPED_TRACE(::testing::PrintToString(filter));
    constexpr int kDraws = 4000;
    // Cleared for each filter, so the warning count below belongs to one round of draws.
    game.log.Clear();
    const auto counts = Tally<int>(kDraws, [&] {
      const ItemRecord heap = items.GetItemByName("random", filter, testing::Rng());
      EXPECT_EQ(heap->name, "Coin");
      EXPECT_EQ(heap->effect, "Coin");
      return heap->value;
    });
    std::vector<std::pair<int, double>> shares;
    // The heap is worth 5 plus 1 to 8, so eight values from 6 to 13, about 500 draws each.
    for (int value = 6; value <= 13; ++value) {
      shares.emplace_back(value, 1.0 / 8);
    }
    ExpectShares(counts, kDraws, shares);
    const auto warnings = game.log.Texts(engine::LogLevel::kWarning);
    // One warning for each draw. This also keeps the all_of below from passing on an empty list.
    EXPECT_EQ(warnings.size(), static_cast<std::size_t>(kDraws));
    EXPECT_TRUE(std::all_of(warnings.begin(), warnings.end(),
                            [](const std::string& w) { return w == kNoItemsWarning; }));
  }
}

TEST_F(ItemRepositoryTest, CoinHeapsAreCopiesWorthTheAmountPlusOneToEight) {
  testing::Rng().Seed(33);
  // Zero and negative amounts are not raised to a minimum: -3 gives heaps worth -2 to 5, just as
  // 10 gives 11 to 18.
  for (const int amount : {10, 0, -3}) {
    SCOPED_TRACE(amount);
    constexpr int kDraws = 4000;
    const auto counts =
        Tally<int>(kDraws, [&] { return items.GetCoin(amount, testing::Rng())->value; });
    std::vector<std::pair<int, double>> shares;
    for (int value = amount + 1; value <= amount + 8; ++value) {
      shares.emplace_back(value, 1.0 / 8);
    }
    ExpectShares(counts, kDraws, shares);
  }
  // Checked after 12000 heaps: had GetCoin written its value into the shared record, the 5 would
  // be gone.
  EXPECT_EQ(items.GetItemByName("Coin", {}, testing::Rng())->value, 5)
      << "the catalogue's coin record is unchanged";
}

TEST_F(ItemRepositoryTest, NamedLookupsIgnoreLetterCase) {
  for (const char* name : {"Health Potion", "health potion", "HEALTH POTION", "hEALTH pOTION"}) {
    SCOPED_TRACE(name);
    // The filter leaves out the very item asked for, and the lookup finds it all the same.
    const ItemRecord found = items.GetItemByName(name, {"Spikes"}, testing::Rng());
    EXPECT_EQ(found->name, "Health Potion") << "the filter narrows only the random draw";
    EXPECT_EQ(found.get(), items.Items[0].get());
  }
  // Only "random" in exactly those letters draws; other spellings are names.
  EXPECT_THROW(items.GetItemByName("Random", {}, testing::Rng()), LookupError);
  EXPECT_THROW(items.GetItemByName("Elixir", {}, testing::Rng()), LookupError);
  // Only letter case is ignored: a doubled space makes a different name.
  EXPECT_THROW(items.GetItemByName("Health  Potion", {}, testing::Rng()), LookupError);
}

TEST(ItemRepositoryDuplicates, TwoCoinRecordsInAnyCaseBreakCoinHeaps) {
  WorldFixture game(ContentFixture("duplicates"));
  const ItemRepository& items = ItemRepository::Instance();
  // GetCoin finds its base record by name without regard to case, so two matches leave it nothing
  // definite to copy.
  EXPECT_THROW(items.GetCoin(5, testing::Rng()), LookupError);
  EXPECT_THROW(items.GetItemByName("coin", {}, testing::Rng()), LookupError);
  // No item passes this filter, so the draw turns to a coin heap and fails on the same clash.
  EXPECT_THROW(items.GetItemByName("random", {"Nothing"}, testing::Rng()), LookupError);
}

}  // namespace
}  // namespace torchward
