#include "backend/postgres/postgres_schema.h"

#include <string>

#include "backend/postgres/postgres_connection.h"
#include "backend/postgres/postgres_rank_index.h"

namespace torchward {

namespace {

// Ids and board keys compare byte by byte (COLLATE "C"), as in the SQLite store, whatever the
// database's locale; names that must be unique without case have unique indexes on lower().
constexpr const char* kTables = R"sql(
CREATE TABLE players (
  id TEXT COLLATE "C" PRIMARY KEY,
  device_id TEXT UNIQUE,
  username TEXT,
  email TEXT,
  password_hash TEXT,
  display_name TEXT,
  created BIGINT NOT NULL,
  last_login BIGINT,
  data_version BIGINT NOT NULL DEFAULT 0);
CREATE UNIQUE INDEX players_username ON players (lower(username));
CREATE UNIQUE INDEX players_email ON players (lower(email));
CREATE UNIQUE INDEX players_display_name ON players (lower(display_name));
CREATE TABLE user_data (
  player TEXT NOT NULL,
  key TEXT NOT NULL,
  value TEXT NOT NULL,
  permission TEXT NOT NULL,
  last_updated BIGINT NOT NULL,
  PRIMARY KEY (player, key));
CREATE TABLE currencies (
  player TEXT NOT NULL,
  code TEXT NOT NULL,
  balance INTEGER NOT NULL,
  recharge_started BIGINT,
  PRIMARY KEY (player, code));
CREATE TABLE statistics (
  name TEXT PRIMARY KEY,
  version INTEGER NOT NULL,
  period_start BIGINT NOT NULL);
CREATE TABLE scores (
  player TEXT COLLATE "C" NOT NULL,
  statistic TEXT NOT NULL,
  version INTEGER NOT NULL,
  neg_value BIGINT NOT NULL,
  reached_at BIGINT NOT NULL,
  PRIMARY KEY (player, statistic, version));
CREATE INDEX scores_board ON scores (statistic, version, neg_value, reached_at, player);
)sql";

// Schema 2: tickets kept as their digests, swept by their expiry.
constexpr const char* kSessionTickets = R"sql(
CREATE TABLE session_tickets (
  digest TEXT PRIMARY KEY,
  player TEXT NOT NULL,
  expires BIGINT NOT NULL);
CREATE INDEX session_tickets_expires ON session_tickets (expires);
)sql";

// pg_advisory_xact_lock(0, 1) is the schema's; players' locks use class 1.
constexpr const char* kSchemaLock = "SELECT pg_advisory_xact_lock(0, 1)";

}  // namespace

void OpenPostgresSchema(PostgresConnection& db) {
  db.Begin();
  try {
    db.Run(kSchemaLock);
    db.Execute("CREATE TABLE IF NOT EXISTS torchward_schema (version INTEGER NOT NULL)");
    const PostgresResult stored = db.Run("SELECT MAX(version) FROM torchward_schema");
    const std::int64_t version = stored.IsNull(0, 0) ? 0 : stored.Int(0, 0);
    if (version > kPostgresSchemaVersion) {
      throw std::runtime_error("the backend database was written by a newer build (schema " +
                               std::to_string(version) + ")");
    }
    if (version == 0) {
      db.Execute(kTables);
      db.Execute(PostgresRankIndex::kSchema);
      db.Execute(kSessionTickets);
      db.Run("INSERT INTO torchward_schema (version) VALUES ($1)",
             PostgresParams().Add(std::int64_t{kPostgresSchemaVersion}));
    } else if (version < kPostgresSchemaVersion) {
      if (version < 2) {
        // Schema 1 kept the tickets themselves, every one ever issued: they are dropped, and
        // their players sign in again.
        db.Execute("DROP TABLE tickets");
        db.Execute(kSessionTickets);
      }
      db.Run("UPDATE torchward_schema SET version = $1",
             PostgresParams().Add(std::int64_t{kPostgresSchemaVersion}));
    }
    db.Commit();
  } catch (...) {
    db.Rollback();
    throw;
  }
}

}  // namespace torchward
