#include "backend/backend_sqlite_rank_index.h"

#include <sqlite3.h>

#include "backend/backend_sqlite_statement.h"

namespace torchward {

namespace {

constexpr int kLevels = 32;

// The value's place in 0..2^32-1, in the order of the values.
std::int64_t Ordinal(std::int32_t value) {
  return std::int64_t{value} + (std::int64_t{1} << 31);
}

// The lowest ordinal of the bucket of `ordinal` at `level`.
std::int64_t StartOf(std::int64_t ordinal, int level) {
  return (ordinal >> level) << level;
}

}  // namespace

void BackendSqliteRankIndex::Add(const std::string& name, std::int32_t version, int level,
                                 std::int64_t start, int delta) {
  BackendSqliteStatement upsert(statements_,
                                "INSERT INTO rank_buckets (statistic, version, start, level, "
                                "count) VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (statistic, "
                                "version, start, level) DO UPDATE SET count = count + ?5");
  upsert.Bind(1, name).Bind(2, std::int64_t{version}).Bind(3, start);
  upsert.Bind(4, std::int64_t{level}).Bind(5, std::int64_t{delta}).Run();
  if (delta < 0) {
    BackendSqliteStatement prune(statements_,
                                 "DELETE FROM rank_buckets WHERE statistic = ?1 AND version = ?2 "
                                 "AND start = ?3 AND level = ?4 AND count <= 0");
    prune.Bind(1, name).Bind(2, std::int64_t{version}).Bind(3, start);
    prune.Bind(4, std::int64_t{level}).Run();
  }
}

void BackendSqliteRankIndex::Move(const std::string& name, std::int32_t version,
                                  std::optional<std::int32_t> previous, std::int32_t value) {
  const std::int64_t to = Ordinal(value);
  for (int level = 0; level < kLevels; ++level) {
    // From the first level where both values share a bucket on up, the score stays where it
    // was: a raise of a few points touches the few lowest levels only.
    if (previous && StartOf(Ordinal(*previous), level) == StartOf(to, level)) {
      return;
    }
    if (previous) {
      Add(name, version, level, StartOf(Ordinal(*previous), level), -1);
    }
    Add(name, version, level, StartOf(to, level), +1);
  }
}

std::int64_t BackendSqliteRankIndex::CountGreater(const std::string& name, std::int32_t version,
                                                  std::int32_t value) {
  // For each level where the value's bit is 0, the sibling bucket just above it holds scores
  // that agree with it above that bit and are greater at it; the levels do not overlap.
  BackendSqliteStatement query(
      statements_,
      "WITH RECURSIVE levels(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM levels WHERE k < 31) "
      "SELECT COALESCE(SUM(b.count), 0) FROM levels JOIN rank_buckets b ON b.statistic = ?1 "
      "AND b.version = ?2 AND b.start = (((?3 >> levels.k) + 1) << levels.k) AND b.level = "
      "levels.k WHERE ((?3 >> levels.k) & 1) = 0");
  query.Bind(1, name).Bind(2, std::int64_t{version}).Bind(3, Ordinal(value));
  query.Step();
  return query.Int(0);
}

void BackendSqliteRankIndex::Rebuild() {
  BackendSqliteStatement(statements_, "DELETE FROM rank_buckets").Run();
  BackendSqliteStatement(
      statements_,
      "WITH RECURSIVE levels(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM levels WHERE k < 31) "
      "INSERT INTO rank_buckets (statistic, version, start, level, count) "
      "SELECT s.statistic, s.version, ((2147483648 - s.neg_value) >> levels.k) << levels.k, "
      "levels.k, COUNT(*) FROM scores s, levels GROUP BY 1, 2, 3, 4")
      .Run();
}

}  // namespace torchward
