/*
 * Checks that LruCache keeps the sum of its entries' costs within a bound by dropping the least
 * recently used ones. Put without a cost counts as 1, so the bound is then a number of entries,
 * and Find also marks its entry as recently used.
 */
#include "platform/sdl/lru_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace torchward::sdl {
namespace {

TEST(LruCache, EvictsTheLeastRecentlyUsedPastTheBound) {
  LruCache<std::string, int> cache(3);
  cache.Put("a", 1);
  cache.Put("b", 2);
  cache.Put("c", 3);
  ASSERT_NE(cache.Find("a"), nullptr);  // "a" is now the most recent; "b" the oldest
  cache.Put("d", 4);
  EXPECT_EQ(cache.Find("b"), nullptr);
  ASSERT_NE(cache.Find("a"), nullptr);
  EXPECT_EQ(*cache.Find("a"), 1);
  EXPECT_NE(cache.Find("c"), nullptr);
  EXPECT_NE(cache.Find("d"), nullptr);
  EXPECT_EQ(cache.Size(), 3u);
}

TEST(LruCache, BoundsTheSummedCostAndKeepsTheNewestEvenWhenItAloneIsOver) {
  LruCache<int, int> cache(100);
  cache.Put(1, 10, 40);
  cache.Put(2, 20, 40);
  cache.Put(3, 30, 40);  // 120 > 100: the oldest goes
  EXPECT_EQ(cache.Find(1), nullptr);
  EXPECT_EQ(cache.TotalCost(), 80u);
  // The sum would be 80 + 500, so entries 2 and 3 go. Entry 4 stays despite exceeding 100 alone.
  cache.Put(4, 40, 500);
  EXPECT_EQ(cache.Size(), 1u);
  ASSERT_NE(cache.Find(4), nullptr);
  EXPECT_EQ(cache.TotalCost(), 500u);
}

TEST(LruCache, ReplacingAnEntryCountsItsCostOnce) {
  LruCache<int, int> cache(100);
  cache.Put(1, 10, 60);
  cache.Put(1, 11, 30);
  EXPECT_EQ(cache.Size(), 1u);
  EXPECT_EQ(cache.TotalCost(), 30u);
  EXPECT_EQ(*cache.Find(1), 11);
}

TEST(LruCache, EvictedValuesAreReleased) {
  auto token = std::make_shared<int>(0);
  LruCache<int, std::shared_ptr<int>> cache(1);
  cache.Put(1, token);
  // One reference is the test's, the other the cache's copy.
  EXPECT_EQ(token.use_count(), 2);
  cache.Put(2, nullptr);
  EXPECT_EQ(token.use_count(), 1);
  cache.Put(3, token);
  cache.Clear();
  EXPECT_EQ(token.use_count(), 1);
  EXPECT_EQ(cache.TotalCost(), 0u);
}

}  // namespace
}  // namespace torchward::sdl
