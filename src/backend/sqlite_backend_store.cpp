#include "backend/sqlite_backend_store.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string>

#include "backend/backend_sqlite_checkpointer.h"
#include "backend/backend_sqlite_rank_index.h"
#include "backend/backend_sqlite_statement.h"
#include "backend/session_ticket_digest.h"

namespace torchward {

namespace {

// Runs on every open, so each statement must tolerate what already exists. IF NOT EXISTS leaves an
// existing table as it is, so a changed column needs a step in Migrate as well. NOCASE makes names
// and e-mails unique without regard to ASCII case, and SQLite lets a UNIQUE column hold many
// NULLs, so many players can have no e-mail.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS players (
  id TEXT PRIMARY KEY,
  device_id TEXT UNIQUE,
  username TEXT UNIQUE COLLATE NOCASE,
  email TEXT UNIQUE COLLATE NOCASE,
  password_hash TEXT,
  display_name TEXT UNIQUE COLLATE NOCASE,
  created INTEGER NOT NULL,
  last_login INTEGER,
  data_version INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS session_tickets (
  digest TEXT PRIMARY KEY,
  player TEXT NOT NULL,
  expires INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS session_tickets_expires ON session_tickets (expires);
CREATE TABLE IF NOT EXISTS user_data (
  player TEXT NOT NULL,
  key TEXT NOT NULL,
  value TEXT NOT NULL,
  permission TEXT NOT NULL,
  last_updated INTEGER NOT NULL,
  PRIMARY KEY (player, key));
CREATE TABLE IF NOT EXISTS currencies (
  player TEXT NOT NULL,
  code TEXT NOT NULL,
  balance INTEGER NOT NULL,
  recharge_started INTEGER,
  PRIMARY KEY (player, code));
CREATE TABLE IF NOT EXISTS statistics (
  name TEXT PRIMARY KEY,
  version INTEGER NOT NULL,
  period_start INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS scores (
  player TEXT NOT NULL,
  statistic TEXT NOT NULL,
  version INTEGER NOT NULL,
  neg_value INTEGER NOT NULL,
  reached_at INTEGER NOT NULL,
  PRIMARY KEY (player, statistic, version));
CREATE INDEX IF NOT EXISTS scores_board ON scores (statistic, version, neg_value, reached_at, player);
)sql";

// Every board query reads the same columns; values are kept negated so that the whole board
// order is ascending and one row-value comparison seeks the index.
constexpr const char* kBoardColumns =
    "SELECT s.player, COALESCE(p.display_name, ''), -s.neg_value, s.reached_at FROM scores s "
    "LEFT JOIN players p ON p.id = s.player WHERE s.statistic = ?1 AND s.version = ?2 ";

// FindPlayerWhere reads these columns by position, so a change of order here must be made there
// too. Unset texts come back as '', while last_login stays NULL so that "never" differs from time
// 0.
constexpr const char* kPlayerColumns =
    "SELECT id, COALESCE(device_id, ''), COALESCE(username, ''), COALESCE(email, ''), "
    "COALESCE(password_hash, ''), COALESCE(display_name, ''), created, last_login, data_version "
    "FROM players WHERE ";

std::int64_t Seconds(std::chrono::sys_seconds at) {
  return at.time_since_epoch().count();
}
std::chrono::sys_seconds At(std::int64_t seconds) {
  return std::chrono::sys_seconds(std::chrono::seconds(seconds));
}

// The positions follow kBoardColumns, which has already turned the negated value back: a stored
// -500 arrives here as 500.
BackendBoardRow ReadRow(const BackendSqliteStatement& row) {
  return {row.Text(0), row.Text(1), static_cast<std::int32_t>(row.Int(2)), At(row.Int(3))};
}

// Fills ?1 to ?5, the numbering that BoardRows and the tie query in CountAhead share. The value is
// widened before it is negated, because the negation of -2147483648 does not fit in 32 bits.
void BindKey(BackendSqliteStatement& query, const std::string& name, std::int32_t version,
             const BackendBoardKey& key) {
  query.Bind(1, name).Bind(2, std::int64_t{version});
  query.Bind(3, -std::int64_t{key.Value}).Bind(4, Seconds(key.ReachedAt)).Bind(5, key.PlayFabId);
}

}  // namespace

SqliteBackendStore::SqliteBackendStore(const std::filesystem::path& file)
    : commits_([this](const std::function<void()>& work) { RunTransaction(work); },
               [this](const std::function<void()>& work) { RunIsolated(work); }) {
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails; it carries the message, which
    // must be copied before the handle is closed. The handle is null only when no memory could be
    // had for it.
    const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw std::runtime_error("cannot open the backend store " + file.string() + ": " + message);
  }
  try {
    statements_ = std::make_unique<BackendSqliteStatementCache>(db_);
    sqlite3_busy_timeout(db_, 5000);
    Execute("PRAGMA journal_mode=WAL");
    // In WAL mode FULL syncs the log at every commit, so a committed change survives a power loss;
    // NORMAL could lose the latest ones.
    Execute("PRAGMA synchronous=FULL");
    Execute("PRAGMA foreign_keys=ON");
    // What is deleted is overwritten, so that a copy of the file holds no dropped row (such as
    // the tickets an older build kept in the clear).
    Execute("PRAGMA secure_delete=ON");
    // Up to 64 MiB of pages kept in memory (the default 2 MiB holds little of a large board's
    // indexes); a small file never grows the cache past its own size.
    Execute("PRAGMA cache_size=-65536");
    Execute(kSchema);
    Migrate();
    // The log is copied into the file once it holds this many pages, a third of SQLite's
    // default, so that each copy stays short, and on a thread of its own, so that no commit
    // waits for it: a server's writes queued behind a commit that copied waited with it.
    checkpointer_ = std::make_unique<BackendSqliteCheckpointer>(db_, file, 300, 2'000);
  } catch (...) {
    // The destructor does not run for an object whose constructor threw, so the same teardown is
    // done by hand here.
    checkpointer_.reset();
    statements_.reset();
    sqlite3_close(db_);
    throw;
  }
}

// Brings a store written by an older build (its user_version) up to this one, in one
// transaction.
void SqliteBackendStore::Migrate() {
  Execute(BackendSqliteRankIndex::kSchema);
  // Read in a statement of its own that is finished before the changes: a table cannot be
  // dropped while a statement is still running.
  const std::int64_t stored = [&] {
    // The statement object lives only inside this lambda, so it is gone before the tables are
    // changed below.
    BackendSqliteStatement version(*statements_, "PRAGMA user_version");
    version.Step();
    return version.Int(0);
  }();
  // A new file reads as 0 and therefore goes through the steps below.
  if (stored >= kSchemaVersion) {
    return;
  }
  // The steps and the new version number commit together, so an interrupted migration starts again
  // from the old number at the next open. A file at version 2 only has its buckets rebuilt; one at
  // version 1 also loses its old ticket table.
  InTransaction([&] {
    if (stored < 3) {
      // Made before the rank index, or with its buckets kept by level first: they are built
      // again from the scores.
      Execute("DROP TABLE IF EXISTS score_buckets");
      BackendSqliteRankIndex(*statements_).Rebuild();
    }
    if (stored < 2) {
      // The old table held the tickets themselves and every one ever issued; its players
      // simply sign in again.
      Execute("DROP TABLE IF EXISTS tickets");
    }
    Execute(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
  });
}

SqliteBackendStore::~SqliteBackendStore() {
  // The order matters: sqlite3_close refuses to close a connection that still has unfinalized
  // statements, and the checkpointer was given this connection as well.
  checkpointer_.reset();
  statements_.reset();
  sqlite3_close(db_);
}

// Runs SQL without parameters or the statement cache; the text may hold several statements, as
// kSchema does. A failure stops at the failing statement and throws.
void SqliteBackendStore::Execute(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    // The message was allocated by SQLite, so it is copied before sqlite3_free releases it.
    const std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    throw std::runtime_error("backend store: " + message);
  }
}

void SqliteBackendStore::InTransaction(const std::function<void()>& work) {
  commits_.Run(work);
}

// Runs `work` between BEGIN and COMMIT and rethrows whatever it throws after undoing its changes.
// IMMEDIATE takes the write lock at the start: a transaction that began by reading could be
// refused the lock at its first write, after part of the work was done.
void SqliteBackendStore::RunTransaction(const std::function<void()>& work) {
  BackendSqliteStatement(*statements_, "BEGIN IMMEDIATE").Run();
  try {
    work();
    // COMMIT stands inside the try block so that its failure is rolled back like a failure of the
    // work.
    BackendSqliteStatement(*statements_, "COMMIT").Run();
  } catch (...) {
    // A failed commit can leave the transaction open; one SQLite gave up on is already gone.
    if (sqlite3_get_autocommit(db_) == 0) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    throw;
  }
}

// Runs one piece of work inside an open transaction under a savepoint, so that its failure undoes
// its own changes and leaves those made before it in place.
void SqliteBackendStore::RunIsolated(const std::function<void()>& work) {
  BackendSqliteStatement(*statements_, "SAVEPOINT batched").Run();
  try {
    work();
  } catch (...) {
    // An I/O or memory failure makes SQLite undo the whole transaction by itself, and the
    // works after this one would otherwise each commit on their own.
    if (sqlite3_get_autocommit(db_) != 0 ||
        sqlite3_exec(db_, "ROLLBACK TO batched; RELEASE batched", nullptr, nullptr, nullptr) !=
            SQLITE_OK) {
      // Raised in place of the original exception, because the enclosing transaction can no longer
      // be relied on; a plain rethrow below means that only this work was undone. ROLLBACK TO
      // keeps the savepoint on the stack, which is why RELEASE follows it above.
      throw BackendGroupCommit::Broken(std::string("a batched transaction was lost: ") +
                                       sqlite3_errmsg(db_));
    }
    throw;
  }
  BackendSqliteStatement(*statements_, "RELEASE batched").Run();
}

bool SqliteBackendStore::CreatePlayer(const BackendPlayer& player) {
  BackendSqliteStatement insert(
      *statements_,
      "INSERT INTO players (id, device_id, username, email, password_hash, display_name, "
      "created, last_login, data_version) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
  // Fields that may be unset go through BindOrNull: NULLs do not clash in a UNIQUE column, whereas
  // two empty strings would.
  insert.Bind(1, player.PlayFabId).BindOrNull(2, player.AndroidDeviceId);
  insert.BindOrNull(3, player.Username).BindOrNull(4, player.Email);
  insert.BindOrNull(5, player.PasswordHash).BindOrNull(6, player.DisplayName);
  insert.Bind(7, Seconds(player.Created));
  if (player.LastLoginTime) {
    insert.Bind(8, Seconds(*player.LastLoginTime));
  } else {
    insert.BindNull(8);
  }
  insert.Bind(9, std::int64_t{player.DataVersion});
  // The UNIQUE columns decide whether the player can be added, without a lookup beforehand that
  // another writer could overtake.
  return insert.TryRun();
}

// The lookup shared by the four finders below. `column` is pasted into the SQL, so it must be a
// fixed name from this code; the value is always bound. The column's own collation applies, so a
// username or e-mail matches whatever its ASCII case, while ids and device ids must match exactly.
std::optional<BackendPlayer> SqliteBackendStore::FindPlayerWhere(const char* column,
                                                                 const std::string& value) {
  // An empty text means "not set" in a player record, so it identifies nobody.
  if (value.empty()) {
    return std::nullopt;
  }
  BackendSqliteStatement query(*statements_, std::string(kPlayerColumns) + column + " = ?1");
  query.Bind(1, value);
  if (!query.Step()) {
    return std::nullopt;
  }
  // The braces follow the field order of BackendPlayer. Column 7, last_login, is left empty here
  // and filled below only when it is not NULL, because reading NULL as a number would give the
  // time 0.
  BackendPlayer player{query.Text(0),    query.Text(1), query.Text(2),
                       query.Text(3),    query.Text(4), query.Text(5),
                       At(query.Int(6)), std::nullopt,  static_cast<std::uint32_t>(query.Int(8))};
  if (!query.IsNull(7)) {
    player.LastLoginTime = At(query.Int(7));
  }
  return player;
}

std::optional<BackendPlayer> SqliteBackendStore::FindPlayer(const std::string& playFabId) {
  return FindPlayerWhere("id", playFabId);
}
std::optional<BackendPlayer> SqliteBackendStore::FindPlayerByDevice(const std::string& deviceId) {
  return FindPlayerWhere("device_id", deviceId);
}
std::optional<BackendPlayer> SqliteBackendStore::FindPlayerByUsername(const std::string& username) {
  return FindPlayerWhere("username", username);
}
std::optional<BackendPlayer> SqliteBackendStore::FindPlayerByEmail(const std::string& email) {
  return FindPlayerWhere("email", email);
}

void SqliteBackendStore::SetLastLoginTime(const std::string& playFabId,
                                          std::chrono::sys_seconds at) {
  // An unknown id matches no row, and nothing is changed.
  BackendSqliteStatement update(*statements_, "UPDATE players SET last_login = ?2 WHERE id = ?1");
  update.Bind(1, playFabId).Bind(2, Seconds(at)).Run();
}

bool SqliteBackendStore::SetCredentials(const std::string& playFabId, const std::string& username,
                                        const std::string& email, const std::string& passwordHash) {
  // All three columns are written each time, so a caller that changes one must pass the current
  // values of the others.
  BackendSqliteStatement update(
      *statements_,
      "UPDATE players SET username = ?2, email = ?3, password_hash = ?4 WHERE id = ?1");
  update.Bind(1, playFabId).BindOrNull(2, username).BindOrNull(3, email);
  return update.BindOrNull(4, passwordHash).TryRun();
}

bool SqliteBackendStore::SetDisplayName(const std::string& playFabId,
                                        const std::string& displayName) {
  BackendSqliteStatement update(*statements_, "UPDATE players SET display_name = ?2 WHERE id = ?1");
  // The UNIQUE NOCASE column guards the name, so "Ann" and "ANN" cannot belong to two players.
  return update.Bind(1, playFabId).BindOrNull(2, displayName).TryRun();
}

void SqliteBackendStore::SetDataVersion(const std::string& playFabId, std::uint32_t version) {
  BackendSqliteStatement update(*statements_, "UPDATE players SET data_version = ?2 WHERE id = ?1");
  // Widened to 64 bits, so a version above 2147483647 is stored as a positive number;
  // FindPlayerWhere narrows it back.
  update.Bind(1, playFabId).Bind(2, std::int64_t{version}).Run();
}

void SqliteBackendStore::SaveTicket(const std::string& ticket, const BackendTicket& record) {
  BackendSqliteStatement insert(
      *statements_,
      "INSERT OR REPLACE INTO session_tickets (digest, player, expires) VALUES (?1, ?2, ?3)");
  // Only the digest reaches the file. FindTicket hashes its argument in the same way, so the two
  // must change together or saved tickets are no longer found.
  insert.Bind(1, SessionTicketDigest(ticket)).Bind(2, record.PlayFabId);
  insert.Bind(3, Seconds(record.Expires)).Run();
}

// Looks up by digest alone and does not compare times: an expired ticket that has not been swept
// yet is still returned, and the caller must check Expires.
std::optional<BackendTicket> SqliteBackendStore::FindTicket(const std::string& ticket) {
  BackendSqliteStatement query(*statements_,
                               "SELECT player, expires FROM session_tickets WHERE digest = ?1");
  if (!query.Bind(1, SessionTicketDigest(ticket)).Step()) {
    return std::nullopt;
  }
  return BackendTicket{query.Text(0), At(query.Int(1))};
}

// Deletes the oldest expired tickets first, at most `limit` per call, so one sweep holds the write
// lock only briefly. The bound is inclusive: with now = 100, a ticket expiring at 100 goes and one
// expiring at 101 stays. A result below a positive `limit` means that no expired ticket was left.
std::int64_t SqliteBackendStore::RemoveExpiredTickets(std::chrono::sys_seconds now, int limit) {
  // The rows are picked in a subquery because SQLite accepts LIMIT directly on a DELETE only when
  // built with a special option.
  BackendSqliteStatement remove(
      *statements_,
      "DELETE FROM session_tickets WHERE rowid IN (SELECT rowid FROM session_tickets WHERE "
      "expires <= ?1 ORDER BY expires LIMIT ?2)");
  remove.Bind(1, Seconds(now)).Bind(2, std::int64_t{limit}).Run();
  // Counts the rows of the latest change on this connection, so no other write may come between it
  // and the DELETE.
  return sqlite3_changes(db_);
}

std::map<std::string, BackendUserDatum> SqliteBackendStore::UserData(const std::string& playFabId) {
  BackendSqliteStatement query(
      *statements_, "SELECT key, value, permission, last_updated FROM user_data WHERE player = ?1");
  query.Bind(1, playFabId);
  std::map<std::string, BackendUserDatum> data;
  while (query.Step()) {
    // The primary key (player, key) allows one row per key, so no entry overwrites another. A
    // player without data gets an empty map.
    data[query.Text(0)] = {query.Text(1), query.Text(2), At(query.Int(3))};
  }
  return data;
}

void SqliteBackendStore::SetUserDatum(const std::string& playFabId, const std::string& key,
                                      const BackendUserDatum& datum) {
  // An existing datum is replaced as a whole, permission and time included, so `datum` must be
  // complete.
  BackendSqliteStatement upsert(*statements_,
                                "INSERT OR REPLACE INTO user_data (player, key, value, "
                                "permission, last_updated) VALUES (?1, ?2, ?3, ?4, ?5)");
  upsert.Bind(1, playFabId).Bind(2, key).Bind(3, datum.Value).Bind(4, datum.Permission);
  upsert.Bind(5, Seconds(datum.LastUpdated)).Run();
}

void SqliteBackendStore::RemoveUserDatum(const std::string& playFabId, const std::string& key) {
  BackendSqliteStatement remove(*statements_,
                                "DELETE FROM user_data WHERE player = ?1 AND key = ?2");
  remove.Bind(1, playFabId).Bind(2, key).Run();
}

// No row gives nullopt, which lets a caller tell a currency never stored from a balance of 0.
std::optional<BackendCurrency> SqliteBackendStore::Currency(const std::string& playFabId,
                                                            const std::string& code) {
  BackendSqliteStatement query(
      *statements_,
      "SELECT balance, recharge_started FROM currencies WHERE player = ?1 AND code = ?2");
  if (!query.Bind(1, playFabId).Bind(2, code).Step()) {
    return std::nullopt;
  }
  BackendCurrency currency{static_cast<std::int32_t>(query.Int(0)), std::nullopt};
  // NULL means that no recharge start is stored; read as a number it would turn into 1970.
  if (!query.IsNull(1)) {
    currency.RechargeStarted = At(query.Int(1));
  }
  return currency;
}

void SqliteBackendStore::SetCurrency(const std::string& playFabId, const std::string& code,
                                     const BackendCurrency& currency) {
  BackendSqliteStatement upsert(*statements_,
                                "INSERT OR REPLACE INTO currencies (player, code, balance, "
                                "recharge_started) VALUES (?1, ?2, ?3, ?4)");
  upsert.Bind(1, playFabId).Bind(2, code).Bind(3, std::int64_t{currency.Balance});
  if (currency.RechargeStarted) {
    upsert.Bind(4, Seconds(*currency.RechargeStarted));
  } else {
    // Written explicitly, so that saving a currency without a recharge start clears the one stored
    // before.
    upsert.BindNull(4);
  }
  upsert.Run();
}

std::optional<BackendStatisticDefinition> SqliteBackendStore::StatisticDefinition(
    const std::string& name) {
  BackendSqliteStatement query(*statements_,
                               "SELECT version, period_start FROM statistics WHERE name = ?1");
  if (!query.Bind(1, name).Step()) {
    return std::nullopt;
  }
  return BackendStatisticDefinition{static_cast<std::int32_t>(query.Int(0)), At(query.Int(1))};
}

void SqliteBackendStore::SetStatisticDefinition(const std::string& name,
                                                const BackendStatisticDefinition& definition) {
  // The name is the primary key, so a new version replaces the old definition. Scores of earlier
  // versions stay in their table, since each score row carries its own version.
  BackendSqliteStatement upsert(
      *statements_,
      "INSERT OR REPLACE INTO statistics (name, version, period_start) VALUES (?1, ?2, ?3)");
  upsert.Bind(1, name).Bind(2, std::int64_t{definition.Version});
  upsert.Bind(3, Seconds(definition.PeriodStart)).Run();
}

std::optional<BackendScore> SqliteBackendStore::Score(const std::string& playFabId,
                                                      const std::string& name,
                                                      std::int32_t version) {
  BackendSqliteStatement query(*statements_,
                               "SELECT -neg_value, reached_at FROM scores WHERE player = ?1 AND "
                               "statistic = ?2 AND version = ?3");
  if (!query.Bind(1, playFabId).Bind(2, name).Bind(3, std::int64_t{version}).Step()) {
    return std::nullopt;
  }
  return BackendScore{static_cast<std::int32_t>(query.Int(0)), At(query.Int(1))};
}

// Stores the given score even when it is lower than the old one; which of the two should count is
// for the caller to decide.
void SqliteBackendStore::SetScore(const std::string& playFabId, const std::string& name,
                                  std::int32_t version, const BackendScore& score) {
  InTransaction([&] {
    // Read inside the transaction and before the upsert: the rank index needs the value that is
    // about to be overwritten, and no other writer may change it in between.
    const std::optional<BackendScore> previous = Score(playFabId, name, version);
    // Changed in place, where a replacement would move the row and rewrite its key's index.
    BackendSqliteStatement upsert(*statements_,
                                  "INSERT INTO scores (player, statistic, version, neg_value, "
                                  "reached_at) VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (player, "
                                  "statistic, version) DO UPDATE SET neg_value = "
                                  "excluded.neg_value, reached_at = excluded.reached_at");
    upsert.Bind(1, playFabId).Bind(2, name).Bind(3, std::int64_t{version});
    upsert.Bind(4, -std::int64_t{score.Value}).Bind(5, Seconds(score.ReachedAt)).Run();
    // Going from 100 to 250 takes the player out of the count for 100 and into the one for 250. A
    // first score has no previous value, so it is only added. Skipping this call would leave the
    // ranks out of step with the scores.
    BackendSqliteRankIndex(*statements_)
        .Move(name, version, previous ? std::optional(previous->Value) : std::nullopt, score.Value);
  });
}

// Counts the scores that stand before `key`, so the result is a place counted from 0. With 900,
// 500 reached at 10 and 500 reached at 20, the key of the last one gives 1 greater value + 1
// earlier tie = 2. At equal value and time the lower player id ranks ahead.
std::int64_t SqliteBackendStore::CountAhead(const std::string& name, std::int32_t version,
                                            const BackendBoardKey& key) {
  // The greater values from the rank index, then the few equal values that rank ahead.
  BackendSqliteStatement ties(*statements_,
                              "SELECT COUNT(*) FROM scores WHERE statistic = ?1 AND version = "
                              "?2 AND neg_value = ?3 AND (reached_at, player) < (?4, ?5)");
  BindKey(ties, name, version, key);
  // COUNT(*) returns one row even when nothing matches, so the result needs no check.
  ties.Step();
  return BackendSqliteRankIndex(*statements_).CountGreater(name, version, key.Value) + ties.Int(0);
}

// Runs the common board query with a condition and an order appended. `sql` continues a WHERE
// clause, so it starts with AND, and it must use ?3 to ?5 for the key and ?6 for the limit. A
// score whose player has no row still appears, with an empty display name.
std::vector<BackendBoardRow> SqliteBackendStore::BoardRows(const char* sql, const std::string& name,
                                                           std::int32_t version,
                                                           const BackendBoardKey& key, int limit) {
  BackendSqliteStatement query(*statements_, std::string(kBoardColumns) + sql);
  BindKey(query, name, version, key);
  query.Bind(6, std::int64_t{limit});
  std::vector<BackendBoardRow> rows;
  while (query.Step()) {
    rows.push_back(ReadRow(query));
  }
  return rows;
}

// Returns the rows nearest the key, closest first, which is the reverse of board order. On a board
// of 900, 700, 500 and 300, the key of 500 with limit 2 gives 700, then 900; sorting the other way
// would return the top of the board instead. The key's own row is left out.
std::vector<BackendBoardRow> SqliteBackendStore::RowsAhead(const std::string& name,
                                                           std::int32_t version,
                                                           const BackendBoardKey& key, int limit) {
  return BoardRows(
      "AND (s.neg_value, s.reached_at, s.player) < (?3, ?4, ?5) "
      "ORDER BY s.neg_value DESC, s.reached_at DESC, s.player DESC LIMIT ?6",
      name, version, key, limit);
}

// Returns rows in board order and includes the key's own row, so together with RowsAhead it covers
// the board with no gap or repeat. The key need not exist: reading then starts at the first row
// behind it.
std::vector<BackendBoardRow> SqliteBackendStore::RowsFrom(const std::string& name,
                                                          std::int32_t version,
                                                          const BackendBoardKey& key, int limit) {
  return BoardRows(
      "AND (s.neg_value, s.reached_at, s.player) >= (?3, ?4, ?5) "
      "ORDER BY s.neg_value, s.reached_at, s.player LIMIT ?6",
      name, version, key, limit);
}

// Reads a page by position: start 100 with limit 10 gives places 101 to 110. SQLite steps over the
// skipped rows one by one, so the cost grows with `start`, unlike the reads that seek to a key.
std::vector<BackendBoardRow> SqliteBackendStore::TopRows(const std::string& name,
                                                         std::int32_t version, std::int64_t start,
                                                         int limit) {
  BackendSqliteStatement query(
      *statements_, std::string(kBoardColumns) +
                        "ORDER BY s.neg_value, s.reached_at, s.player LIMIT ?3 OFFSET ?4");
  // Only ?1 and ?2 mean the same as in BindKey; here ?3 is the limit and ?4 the offset, so BindKey
  // cannot be used.
  query.Bind(1, name).Bind(2, std::int64_t{version}).Bind(3, std::int64_t{limit});
  query.Bind(4, start);
  std::vector<BackendBoardRow> rows;
  while (query.Step()) {
    rows.push_back(ReadRow(query));
  }
  return rows;
}

}  // namespace torchward
