#include "backend/postgres/postgres_rank_index.h"

#include <map>
#include <utility>

#include "backend/postgres/postgres_connection.h"

namespace torchward {

namespace {

// Sixteen buckets under each bucket of the level above: eight levels of four bits each. A post
// writes at most eight buckets (a quarter of what one bit per level would), and a rank reads
// at most fifteen per level.
constexpr int kBits = 4;
constexpr int kLevels = 32 / kBits;

// The value's place in 0..2^32-1, in the order of the values.
std::int64_t Ordinal(std::int32_t value) {
  return std::int64_t{value} + (std::int64_t{1} << 31);
}

// A PostgreSQL array literal of numbers the store computed itself (never of request text).
template <class Numbers>
std::string ArrayOf(const Numbers& numbers) {
  std::string text = "{";
  for (const auto number : numbers) {
    text += (text.size() > 1 ? "," : "") + std::to_string(number);
  }
  return text + "}";
}

}  // namespace

void PostgresRankIndex::Move(const std::string& name, std::int32_t version,
                             std::optional<std::int32_t> previous, std::int32_t value) {
  if (previous == value) {
    return;
  }
  // Net change per bucket: the upper levels the old and new values share cancel out and are not
  // written at all, which keeps the busiest buckets (the top levels) out of most moves.
  std::map<std::pair<int, std::int64_t>, std::int64_t> deltas;
  for (int level = 0; level < kLevels; ++level) {
    deltas[{level, Ordinal(value) >> (kBits * level)}] += 1;
    if (previous) {
      deltas[{level, Ordinal(*previous) >> (kBits * level)}] -= 1;
    }
  }
  std::vector<int> levels;
  std::vector<std::int64_t> buckets;
  std::vector<std::int64_t> changes;
  bool drops = false;
  for (const auto& [place, delta] : deltas) {
    if (delta != 0) {
      levels.push_back(place.first);
      buckets.push_back(place.second);
      changes.push_back(delta);
      drops = drops || delta < 0;
    }
  }
  PostgresParams params;
  params.Add(name).Add(std::int64_t{version}).Add(ArrayOf(levels)).Add(ArrayOf(buckets));
  // Rows in one fixed order, so that two posts lock the buckets they share in the same order.
  db_.Run(
      "INSERT INTO score_buckets (statistic, version, level, bucket, count) "
      "SELECT $1, $2, d.level, d.bucket, d.delta FROM unnest($3::integer[], $4::bigint[], "
      "$5::bigint[]) AS d(level, bucket, delta) ORDER BY d.level, d.bucket "
      "ON CONFLICT (statistic, version, level, bucket) "
      "DO UPDATE SET count = score_buckets.count + EXCLUDED.count",
      PostgresParams(params).Add(ArrayOf(changes)));
  if (drops) {
    db_.Run(
        "DELETE FROM score_buckets b USING unnest($3::integer[], $4::bigint[]) AS d(level, bucket) "
        "WHERE b.statistic = $1 AND b.version = $2 AND b.level = d.level AND b.bucket = d.bucket "
        "AND b.count <= 0",
        params);
  }
}

std::int64_t PostgresRankIndex::CountAhead(const std::string& name, std::int32_t version,
                                           const BackendBoardKey& key) {
  PostgresParams params;
  params.Add(name).Add(std::int64_t{version}).Add(Ordinal(key.Value));
  params.Add(-std::int64_t{key.Value}).Add(key.ReachedAt.time_since_epoch().count());
  params.Add(key.PlayFabId).Add(std::int64_t{kBits}).Add(std::int64_t{kLevels - 1});
  const PostgresResult count = db_.Run(kCountAheadSql, params);
  return count.Int(0, 0);
}

}  // namespace torchward
