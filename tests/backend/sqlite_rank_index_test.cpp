// The SQLite store's rank index: a player's rank read from the buckets agrees with counting
// the board by hand, through raises, drops, ties and the extremes of the value range, and a
// store written before the index existed gets it built on open.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <map>
#include <random>
#include <string>
#include <tuple>

#include "backend/sqlite_backend_store.h"
#include "support/temporary_directory.h"

namespace torchward {
namespace {

using std::chrono::seconds;
using std::chrono::sys_seconds;

struct Entry {
  std::int32_t value = 0;
  std::int64_t reachedAt = 0;
};

// Scores ahead of `key` counted over the whole board, in the board's order.
std::int64_t CountByHand(const std::map<std::string, Entry>& board, const BackendBoardKey& key) {
  const auto ahead = [&](const std::string& id, const Entry& entry) {
    return std::make_tuple(-std::int64_t{entry.value}, entry.reachedAt, id) <
           std::make_tuple(-std::int64_t{key.Value}, key.ReachedAt.time_since_epoch().count(),
                           key.PlayFabId);
  };
  return std::count_if(board.begin(), board.end(),
                       [&](const auto& row) { return ahead(row.first, row.second); });
}

TEST(SqliteRankIndexTest, RanksAgreeWithCountingTheBoardThroughRaisesDropsAndTies) {
  testing::TemporaryDirectory folder;
  SqliteBackendStore store(folder.Path() / "backend.sqlite");
  std::mt19937 random(7);
  // Few distinct values, so ties are common, plus both ends of the range.
  const std::vector<std::int32_t> values = {INT_MIN, -5, 0, 1, 2, 3, 40, 41, 1000, INT_MAX};
  std::map<std::string, Entry> board;
  for (int post = 0; post < 400; ++post) {
    const std::string id = "P" + std::to_string(random() % 60);
    const Entry entry{values[random() % values.size()], post};
    store.SetScore(id, "RookieScore", 0, {entry.value, sys_seconds(seconds(entry.reachedAt))});
    board[id] = entry;
    if (post % 20 != 19) {
      continue;
    }
    for (const auto& [player, mine] : board) {
      const BackendBoardKey key{mine.value, sys_seconds(seconds(mine.reachedAt)), player};
      ASSERT_EQ(store.CountAhead("RookieScore", 0, key), CountByHand(board, key))
          << "player " << player << " at " << mine.value << " after post " << post;
    }
    for (const std::int32_t probe : values) {
      const BackendBoardKey fresh{probe, sys_seconds(seconds(1'000'000)), "ZZ"};
      ASSERT_EQ(store.CountAhead("RookieScore", 0, fresh), CountByHand(board, fresh))
          << "a new value " << probe;
    }
  }
  EXPECT_EQ(store.CountAhead("RookieScore", 1, {0, sys_seconds(seconds(0)), "P1"}), 0)
      << "another version of the board is empty";
  EXPECT_EQ(store.CountAhead("WeeklyCoins", 0, {0, sys_seconds(seconds(0)), "P1"}), 0);
}

// What an older build left beside its scores, and the user_version it wrote.
struct OlderStore {
  const char* name;
  const char* sql;
};

class SqliteRankIndexMigrationTest : public ::testing::TestWithParam<OlderStore> {};

std::int64_t CountOf(sqlite3* db, const char* sql) {
  sqlite3_stmt* query = nullptr;
  std::int64_t count = -1;
  if (sqlite3_prepare_v2(db, sql, -1, &query, nullptr) == SQLITE_OK &&
      sqlite3_step(query) == SQLITE_ROW) {
    count = sqlite3_column_int64(query, 0);
  }
  sqlite3_finalize(query);
  return count;
}

TEST_P(SqliteRankIndexMigrationTest, AStoreOfAnOlderBuildGetsItsRankIndexBuiltOnOpen) {
  testing::TemporaryDirectory folder;
  const auto file = folder.Path() / "backend.sqlite";
  {
    SqliteBackendStore store(file);
    store.SetScore("A", "RecordCoins", 0, {50, sys_seconds(seconds(1))});
    store.SetScore("B", "RecordCoins", 0, {70, sys_seconds(seconds(2))});
    store.SetScore("C", "RecordCoins", 0, {10, sys_seconds(seconds(3))});
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, GetParam().sql, nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_close(db);

  {
    SqliteBackendStore reopened(file);
    EXPECT_EQ(reopened.CountAhead("RecordCoins", 0, {50, sys_seconds(seconds(1)), "A"}), 1);
    EXPECT_EQ(reopened.CountAhead("RecordCoins", 0, {10, sys_seconds(seconds(3)), "C"}), 2);
    reopened.SetScore("C", "RecordCoins", 0, {90, sys_seconds(seconds(4))});
    EXPECT_EQ(reopened.CountAhead("RecordCoins", 0, {70, sys_seconds(seconds(2)), "B"}), 1);
  }
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(CountOf(db, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'score_buckets'"), 0)
      << "the buckets of the older layout are left behind";
  sqlite3_close(db);
}

INSTANTIATE_TEST_SUITE_P(
    Builds, SqliteRankIndexMigrationTest,
    ::testing::Values(
        OlderStore{"BeforeTheIndex", "DROP TABLE rank_buckets; PRAGMA user_version = 0"},
        // Buckets kept by level first, one of them wrong, so that reading it would show.
        OlderStore{"BucketsByLevel",
                   "DROP TABLE rank_buckets; CREATE TABLE score_buckets (statistic TEXT NOT "
                   "NULL, version INTEGER NOT NULL, level INTEGER NOT NULL, bucket INTEGER NOT "
                   "NULL, count INTEGER NOT NULL, PRIMARY KEY (statistic, version, level, "
                   "bucket)) WITHOUT ROWID; INSERT INTO score_buckets VALUES ('RecordCoins', 0, "
                   "31, 1, 99); PRAGMA user_version = 2"}),
    [](const auto& each) { return std::string(each.param.name); });

}  // namespace
}  // namespace torchward
