// The PostgreSQL store's rank index: a rank read from the buckets agrees with counting the board
// by hand through raises, drops, ties and values on either side of every bit boundary, the
// buckets of values nobody holds any more are removed, and a rank reads a few buckets however
// large the board.
#include "backend/postgres/postgres_rank_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <tuple>

#include "backend/postgres/postgres_backend_store.h"
#include "postgres_fixture.h"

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

// Every table the plan reads, with how it reads it and how many rows it took in all.
void CollectReads(const nlohmann::json& node,
                  std::map<std::string, std::pair<std::string, double>>& reads) {
  if (node.contains("Relation Name")) {
    auto& read = reads[node["Relation Name"].get<std::string>()];
    read.first += node["Node Type"].get<std::string>() + ";";
    read.second += node["Actual Rows"].get<double>() * node["Actual Loops"].get<double>();
  }
  for (const auto& child : node.value("Plans", nlohmann::json::array())) {
    CollectReads(child, reads);
  }
}

TEST_F(PostgresRankIndexTest, ARankReadsAFewBucketsOfABoardOfAnySize) {
  PostgresBackendStore store(uri);
  // A board of 48,000 buckets, never analyzed, then analyzed; plans made for the values and
  // the generic plan a prepared statement turns to.
  Query(
      "INSERT INTO score_buckets SELECT 'RookieScore', 0, l, b, 1 FROM generate_series(0, 7) l, "
      "generate_series(0, 5999) b RETURNING 1");
  for (const char* moment : {"fresh", "analyzed"}) {
    if (std::string(moment) == "analyzed") {
      Query("ANALYZE score_buckets; SELECT 1");
    }
    for (const char* mode : {"force_custom_plan", "force_generic_plan"}) {
      // The ordinal 100 (the value INT_MIN + 100) lies among the planted buckets on every level.
      const auto plan =
          Query(std::string("SET plan_cache_mode = ") + mode +
                "; PREPARE rank(text, "
                "integer, bigint, bigint, bigint, text, integer, integer) AS " +
                PostgresRankIndex::kCountAheadSql +
                "; EXPLAIN (ANALYZE, FORMAT JSON) EXECUTE rank('RookieScore', 0, 100, "
                "2147483548, 0, 'P1', 4, 7)");
      ASSERT_EQ(plan.size(), 1u);
      std::map<std::string, std::pair<std::string, double>> reads;
      CollectReads(nlohmann::json::parse(plan[0])[0]["Plan"], reads);
      const auto& buckets = reads["score_buckets"];
      EXPECT_EQ(buckets.first, "Index Scan;") << moment << " " << mode << ": " << plan[0];
      EXPECT_LE(buckets.second, 8 * 15) << moment << " " << mode;
      EXPECT_GT(buckets.second, 0) << "the planted buckets were counted";
      EXPECT_EQ(reads["scores"].first.find("Seq Scan"), std::string::npos) << plan[0];
    }
  }
}

}  // namespace
}  // namespace torchward
