#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "backend/backend_store.h"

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

  // The rank query: $1 statistic, $2 version, $3 the value's ordinal, $4 its negation, $5 and
  // $6 the key's ReachedAt and PlayFabId, $7 bits to a level, $8 the top level. A greater score
  // differs from the value first at some digit, where its digit is greater: it is counted at
  // that level alone, in a sibling after the value's own bucket under the same parent. Each
  // level's sum is a correlated subquery, so that it stays one primary-key range of at most 15
  // rows whatever the planner believes of the table (a join may be planned as a scan of the
  // board's every bucket).
  static constexpr const char* kCountAheadSql =
      "SELECT ((SELECT SUM((SELECT COALESCE(SUM(b.count), 0) FROM score_buckets b WHERE "
      "b.statistic = $1 AND b.version = $2 AND b.level = k.level AND b.bucket > ($3::bigint >> "
      "($7::integer * k.level)) AND b.bucket <= (($3::bigint >> ($7::integer * k.level)) | "
      "((1::bigint << $7::integer) - 1)))) FROM generate_series(0, $8::integer) AS k(level)) + "
      "(SELECT COUNT(*) FROM scores WHERE statistic = $1 AND version = $2 AND neg_value = "
      "$4::bigint AND (reached_at, player) < ($5::bigint, $6::text)))::bigint";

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
