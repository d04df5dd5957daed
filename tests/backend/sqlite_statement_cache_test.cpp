// The SQLite store's cache of prepared statements: a statement is parsed once and comes back
// clean for its next user, two users of one text at once never share a statement, and a text
// that does not prepare is an error that leaves the cache usable.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "backend/backend_sqlite_statement.h"
#include "backend/backend_sqlite_statement_cache.h"

namespace torchward {
namespace {

constexpr const char* kEcho = "SELECT ?1";
constexpr const char* kRows = "SELECT n FROM numbers ORDER BY n";

class SqliteStatementCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db_,
                           "CREATE TABLE numbers (n INTEGER); INSERT INTO numbers VALUES "
                           "(1), (2), (3)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    cache_ = std::make_unique<BackendSqliteStatementCache>(db_);
  }
  // The cache goes first: a connection with statements left open does not close.
  void TearDown() override {
    cache_.reset();
    EXPECT_EQ(sqlite3_close(db_), SQLITE_OK);
  }

  sqlite3* db_ = nullptr;
  std::unique_ptr<BackendSqliteStatementCache> cache_;
};

TEST_F(SqliteStatementCacheTest, AStatementIsLentAgainResetAndWithItsParametersCleared) {
  const BackendSqliteStatementCache::Lent lent = cache_->Take(kEcho);
  cache_->GiveBack(lent);
  {
    // Left with a row still to read and a value bound.
    BackendSqliteStatement echo(*cache_, kEcho);
    ASSERT_TRUE(echo.Bind(1, std::int64_t{42}).Step());
    EXPECT_EQ(echo.Int(0), 42);
  }
  const BackendSqliteStatementCache::Lent again = cache_->Take(kEcho);
  EXPECT_EQ(again.Statement, lent.Statement) << "the text was parsed again";
  cache_->GiveBack(again);
  BackendSqliteStatement echo(*cache_, kEcho);
  ASSERT_TRUE(echo.Step()) << "the statement was not reset";
  EXPECT_TRUE(echo.IsNull(0)) << "the last user's value is still bound";
}

TEST_F(SqliteStatementCacheTest, TwoUsersOfOneTextAtOnceReadTheirOwnRows) {
  BackendSqliteStatement outer(*cache_, kRows);
  ASSERT_TRUE(outer.Step());
  EXPECT_EQ(outer.Int(0), 1);
  std::vector<std::int64_t> inner;
  {
    BackendSqliteStatement nested(*cache_, kRows);
    while (nested.Step()) {
      inner.push_back(nested.Int(0));
    }
  }
  EXPECT_EQ(inner, (std::vector<std::int64_t>{1, 2, 3}));
  ASSERT_TRUE(outer.Step());
  EXPECT_EQ(outer.Int(0), 2);
}

TEST_F(SqliteStatementCacheTest, ATextThatDoesNotPrepareThrowsAndTheCacheGoesOn) {
  EXPECT_THROW(BackendSqliteStatement(*cache_, "SELECT FROM nowhere"), std::runtime_error);
  EXPECT_THROW(BackendSqliteStatement(*cache_, "SELECT FROM nowhere"), std::runtime_error);
  BackendSqliteStatement count(*cache_, "SELECT COUNT(*) FROM numbers");
  ASSERT_TRUE(count.Step());
  EXPECT_EQ(count.Int(0), 3);
}

}  // namespace
}  // namespace torchward
