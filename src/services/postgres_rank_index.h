#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "services/backend_store.h"

namespace torchward {

class PostgresConnection;

// A player's rank without walking the board, like the SQLite store's index but with four bits
// to a level: every score is counted in 8 buckets, one per level k holding the scores whose
// ordinal (the value shifted to 0..2^32-1) agrees with it above bit 4k. The scores above a
// value are the sum of at most 15 sibling buckets on each of the 8 levels, one primary-key
// range each, so a rank costs the same on a board of ten players or of millions. The buckets change
// in the same transaction as the scores, by increments, which commute: concurrent posts from
// several servers only wait on each other's row locks, they never lose a count.
class PostgresRankIndex {
 public:
  static constexpr const char* kSchema = R"sql(
CREATE TABLE score_buckets (
  statistic TEXT NOT NULL,
  version INTEGER NOT NULL,
  level INTEGER NOT NULL,
  bucket BIGINT NOT NULL,
  count BIGINT NOT NULL,
  PRIMARY KEY (statistic, version, level, bucket));
)sql";

  explicit PostgresRankIndex(PostgresConnection& db) : db_(db) {}

  // Moves one player's score from `previous` (none: a first score) to `value`.
  void Move(const std::string& name, std::int32_t version, std::optional<std::int32_t> previous,
            std::int32_t value);
  // How many scores of the board rank ahead of `key`: the greater values from the buckets, then
  // the equal values reached earlier (or by a lower id) from the board's own index.
  std::int64_t CountAhead(const std::string& name, std::int32_t version,
                          const BackendBoardKey& key);

 private:
  PostgresConnection& db_;
};

}  // namespace torchward
