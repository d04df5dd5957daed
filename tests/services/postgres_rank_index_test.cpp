// The PostgreSQL store's rank index: a rank read from the buckets agrees with counting the board
// by hand through raises, drops, ties and values on either side of every bit boundary, and the
// buckets of values nobody holds any more are removed.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <random>
#include <string>
#include <tuple>

#include "postgres_fixture.h"
#include "services/postgres_backend_store.h"

namespace torchward {
namespace {

using std::chrono::seconds;
using std::chrono::sys_seconds;

struct Entry {
  std::int32_t value = 0;
  std::int64_t reachedAt = 0;
};

std::int64_t CountByHand(const std::map<std::string, Entry>& board, const BackendBoardKey& key) {
  const auto mine = std::make_tuple(-std::int64_t{key.Value},
                                    key.ReachedAt.time_since_epoch().count(), key.PlayFabId);
  return std::count_if(board.begin(), board.end(), [&](const auto& row) {
    return std::make_tuple(-std::int64_t{row.second.value}, row.second.reachedAt, row.first) < mine;
  });
}

class PostgresRankIndexTest : public testing::PostgresTest {};

TEST_F(PostgresRankIndexTest, RanksAgreeWithCountingTheBoardByHand) {
  PostgresBackendStore store(uri);
  std::mt19937 random(11);
  // Neighbours across bit boundaries, where the buckets of two values part at a high level.
  const std::vector<std::int32_t> values = {
      INT_MIN, INT_MIN + 1, -65537, -1, 0, 1, 15, 16, 255, 256, 65535, 65536, INT_MAX - 1, INT_MAX};
  std::map<std::string, Entry> board;
  for (int post = 0; post < 300; ++post) {
    // Ids of different lengths, so the byte order of ids decides some ties.
    const std::string id = "P" + std::to_string(random() % 40);
    const Entry entry{values[random() % values.size()], static_cast<std::int64_t>(random() % 4)};
    store.SetScore(id, "RecordCoins", 3, {entry.value, sys_seconds(seconds(entry.reachedAt))});
    board[id] = entry;
    if (post % 25 != 24) {
      continue;
    }
    for (const auto& [player, held] : board) {
      const BackendBoardKey key{held.value, sys_seconds(seconds(held.reachedAt)), player};
      ASSERT_EQ(store.CountAhead("RecordCoins", 3, key), CountByHand(board, key))
          << player << " at " << held.value << " after post " << post;
    }
    for (const std::int32_t probe : values) {
      const BackendBoardKey fresh{probe, sys_seconds(seconds(2)), "P2"};
      ASSERT_EQ(store.CountAhead("RecordCoins", 3, fresh), CountByHand(board, fresh)) << probe;
    }
  }
  EXPECT_EQ(store.CountAhead("RecordCoins", 2, {0, sys_seconds(seconds(0)), "P1"}), 0);
  EXPECT_EQ(store.CountAhead("RookieScore", 3, {0, sys_seconds(seconds(0)), "P1"}), 0);
}

TEST_F(PostgresRankIndexTest, BucketsOfValuesNobodyHoldsAreRemoved) {
  PostgresBackendStore store(uri);
  for (int player = 0; player < 20; ++player) {
    store.SetScore("P" + std::to_string(player), "RookieScore", 0, {player * 1000, {}});
  }
  // Everyone moves to one value: its 8 buckets, one a level, are all the board needs.
  for (int player = 0; player < 20; ++player) {
    store.SetScore("P" + std::to_string(player), "RookieScore", 0, {7, {}});
  }
  PostgresBackendStore reader(uri);
  EXPECT_EQ(reader.CountAhead("RookieScore", 0, {6, sys_seconds(seconds(0)), "Z"}), 20);
  EXPECT_EQ(reader.CountAhead("RookieScore", 0, {7, sys_seconds(seconds(0)), "P5"}), 15)
      << "P0 to P4 and P10 to P19 come first among equals, by the bytes of their ids";
  EXPECT_EQ(Query("SELECT COUNT(*)::text || ' ' || MIN(count)::text FROM score_buckets"),
            std::vector<std::string>{"8 20"});
}

}  // namespace
}  // namespace torchward
