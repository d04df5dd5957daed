#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "backend/backend_sqlite_statement_cache.h"

namespace torchward {

// Counts how many scores of a board beat a value without walking the board: every score is
// counted in 32 buckets, one per level k holding the scores whose ordinal (the value shifted
// to 0..2^32-1) agrees with it above bit k. The scores above a value are then the sum of at
// most 32 sibling buckets, so a player's rank costs the same on a board of ten players or of
// millions. A bucket is kept under its lowest ordinal, then its level, so that the low levels
// of one score, the ones a raise of a few points moves, lie side by side on one page. Kept in
// the same transaction as the scores themselves.
class BackendSqliteRankIndex {
 public:
  static constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS rank_buckets (
  statistic TEXT NOT NULL,
  version INTEGER NOT NULL,
  start INTEGER NOT NULL,
  level INTEGER NOT NULL,
  count INTEGER NOT NULL,
  PRIMARY KEY (statistic, version, start, level)) WITHOUT ROWID;
)sql";

  explicit BackendSqliteRankIndex(BackendSqliteStatementCache& statements)
      : statements_(statements) {}

  // Moves one player's score from `previous` (none: a first score) to `value`.
  void Move(const std::string& name, std::int32_t version, std::optional<std::int32_t> previous,
            std::int32_t value);
  // How many scores of the board are strictly greater than `value`.
  std::int64_t CountGreater(const std::string& name, std::int32_t version, std::int32_t value);
  // Rebuilds every bucket from the scores table (a store made before the index, or before its
  // buckets were kept by their lowest ordinal).
  void Rebuild();

 private:
  void Add(const std::string& name, std::int32_t version, int level, std::int64_t start, int delta);

  BackendSqliteStatementCache& statements_;
};

}  // namespace torchward
