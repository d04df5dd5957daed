/*
 * Keeps players, session tickets, user data, currencies and scores in PostgreSQL over the
 * connection held in State. Callers wrap a read-modify-write in InTransaction; inside it the
 * player methods first take an advisory lock that lasts until the transaction ends, and outside it
 * they take none. Changes that a unique index refuses report false instead of throwing. SetScore
 * updates the rank index that CountAhead reads, while the board listings read the scores table
 * itself through shared column and key helpers.
 */
#include "backend/postgres/postgres_backend_store.h"

#include <chrono>
#include <random>
#include <set>
#include <stdexcept>
#include <thread>

#include "backend/postgres/postgres_connection.h"
#include "backend/postgres/postgres_rank_index.h"
#include "backend/postgres/postgres_schema.h"
#include "backend/session_ticket_digest.h"

namespace torchward {

namespace {

// Every board query reads the same columns; values are kept negated so that the whole board
// order is ascending and one row-value comparison seeks the index.
constexpr const char* kBoardColumns =
    "SELECT s.player, COALESCE(p.display_name, ''), -s.neg_value, s.reached_at FROM scores s "
    "LEFT JOIN players p ON p.id = s.player WHERE s.statistic = $1 AND s.version = $2 ";

// FindPlayerWhere reads these columns by position, so their order must match its indexes 0 to 8.
// Only last_login may come back NULL there.
constexpr const char* kPlayerColumns =
    "SELECT id, COALESCE(device_id, ''), COALESCE(username, ''), COALESCE(email, ''), "
    "COALESCE(password_hash, ''), COALESCE(display_name, ''), created, last_login, data_version "
    "FROM players WHERE ";

// A deadlock or serialization failure is rare (two transactions touching several players or
// boards in opposite orders); the loser runs again from the start.
constexpr int kAttempts = 8;

// Times are stored as whole seconds since the Unix epoch, so they compare in time order as plain
// integers.
std::int64_t Seconds(std::chrono::sys_seconds at) {
  return at.time_since_epoch().count();
}
std::chrono::sys_seconds At(std::int64_t seconds) {
  return std::chrono::sys_seconds(std::chrono::seconds(seconds));
}
std::optional<std::int64_t> Seconds(const std::optional<std::chrono::sys_seconds>& at) {
  return at ? std::optional(Seconds(*at)) : std::nullopt;
}
std::optional<std::chrono::sys_seconds> At(const std::optional<std::int64_t>& seconds) {
  return seconds ? std::optional(At(*seconds)) : std::nullopt;
}

// Binds $1 to $5; RowsAhead and RowsFrom append their limit as $6. The value is widened before it
// is negated, because the negative of -2147483648 does not fit in an int32.
PostgresParams BoardKey(const std::string& name, std::int32_t version, const BackendBoardKey& key) {
  PostgresParams params;
  params.Add(name).Add(std::int64_t{version}).Add(-std::int64_t{key.Value});
  params.Add(Seconds(key.ReachedAt)).Add(key.PlayFabId);
  return params;
}

// Reads the columns in kBoardColumns order and keeps the query's row order. The SQL has already
// turned the value back to its own sign.
std::vector<BackendBoardRow> ReadRows(const PostgresResult& result) {
  std::vector<BackendBoardRow> rows;
  rows.reserve(static_cast<std::size_t>(result.Rows()));
  for (int row = 0; row < result.Rows(); ++row) {
    rows.push_back({result.Text(row, 0), result.Text(row, 1),
                    static_cast<std::int32_t>(result.Int(row, 2)), At(result.Int(row, 3))});
  }
  return rows;
}

}  // namespace

// Concurrency between server processes: transactions run at READ COMMITTED, and the first time
// a transaction touches a player it takes a transaction-scoped advisory lock on that player's
// id, so every read-modify-write of one player's rows (a currency move, a statistic fold, a
// data version) runs one at a time across all processes, including the first write of a row
// that does not exist yet, which SELECT ... FOR UPDATE could not lock. Looking a player up by
// device, user name or e-mail locks that name the same way, so two servers creating the same
// new account at once do it one after the other and the second finds the first's. SERIALIZABLE
// would give the same results but abort most concurrent score posts, since every post also
// updates the shared upper rank buckets; those are increments, which commute, so the row lock
// their UPDATE takes is all they need. Uniqueness is still enforced by the unique indexes.
struct PostgresBackendStore::State {
  // The advisory lock classes; class 0 is the schema's (postgres_schema.cpp).
  enum class Lock { kPlayer = 1, kDevice = 2, kUsername = 3, kEmail = 4 };

  // The rank index shares this connection, so its updates belong to whatever transaction is open
  // on it.
  explicit State(const std::string& uri) : db(uri), ranks(db) {}

  PostgresConnection db;
  PostgresRankIndex ranks;
  int depth = 0;
  // What the current transaction has locked already, so a repeated Take costs no round trip. It
  // must be emptied when the transaction ends, since the database drops the locks then.
  std::set<std::pair<Lock, std::string>> locks;

  // Does nothing outside a transaction, where the lock would be released as soon as its own
  // statement finished.
  void Take(Lock kind, const std::string& key) {
    if (depth == 0 || key.empty() || !locks.insert({kind, key}).second) {
      return;
    }
    // The lock is on a hash, so two different keys can share one; that only makes one wait for the
    // other. "Bob" and "bob" are two entries in locks but one database lock, which its holder may
    // take again without waiting.
    const std::int64_t lockClass = static_cast<std::int64_t>(kind);
    // User names and e-mails are one name whatever their case.
    db.Run(kind == Lock::kUsername || kind == Lock::kEmail
               ? "SELECT pg_advisory_xact_lock($1::integer, hashtext(lower($2)))"
               : "SELECT pg_advisory_xact_lock($1::integer, hashtext($2))",
           PostgresParams().Add(lockClass).Add(key));
  }
  void LockPlayer(const std::string& playFabId) { Take(Lock::kPlayer, playFabId); }

  // Runs a change that a unique index may refuse: false, changing nothing, when it does. In a
  // transaction a savepoint keeps the refusal from aborting the rest of it.
  bool TryChange(const std::string& sql, const PostgresParams& params) {
    if (depth > 0) {
      db.Execute("SAVEPOINT unique_change");
    }
    try {
      db.Run(sql, params);
    } catch (const PostgresError& error) {
      // Other failures, a deadlock among them, pass on so that InTransaction can roll back and
      // decide whether to run the work again.
      if (!error.IsUniqueViolation()) {
        throw;
      }
      // After an error PostgreSQL refuses the transaction's further statements until it goes back
      // to a savepoint.
      if (depth > 0) {
        db.Execute("ROLLBACK TO SAVEPOINT unique_change");
      }
      return false;
    }
    if (depth > 0) {
      db.Execute("RELEASE SAVEPOINT unique_change");
    }
    return true;
  }

  // The condition is pasted into the SQL, so it must be fixed text using $1; the value travels as
  // a parameter. An empty value finds nobody.
  std::optional<BackendPlayer> FindPlayerWhere(const char* condition, const std::string& value) {
    if (value.empty()) {
      return std::nullopt;
    }
    const PostgresResult found =
        db.Run(std::string(kPlayerColumns) + condition, PostgresParams().Add(value));
    if (found.Rows() == 0) {
      return std::nullopt;
    }
    return BackendPlayer{found.Text(0, 0),
                         found.Text(0, 1),
                         found.Text(0, 2),
                         found.Text(0, 3),
                         found.Text(0, 4),
                         found.Text(0, 5),
                         At(found.Int(0, 6)),
                         At(found.OptionalInt(0, 7)),
                         static_cast<std::uint32_t>(found.Int(0, 8))};
  }
};

PostgresBackendStore::PostgresBackendStore(const std::string& connectionUri)
    : state_(std::make_unique<State>(connectionUri)) {
  OpenPostgresSchema(state_->db);
}

PostgresBackendStore::~PostgresBackendStore() = default;

// On a retryable failure all of the work runs again, so it must tolerate a rerun: the rollback
// undoes its database changes but not what it did to variables in memory.
void PostgresBackendStore::InTransaction(const std::function<void()>& work) {
  // A nested call joins the open transaction, and only the outermost call commits, rolls back or
  // starts over.
  if (state_->depth > 0) {
    work();
    return;
  }
  for (int attempt = 1;; ++attempt) {
    try {
      state_->db.Begin("BEGIN ISOLATION LEVEL READ COMMITTED");
      state_->depth = 1;
      work();
      state_->db.Commit();
      state_->depth = 0;
      state_->locks.clear();
      return;
    } catch (const PostgresError& error) {
      // Depth and locks are reset with the rollback; a stale entry in locks would make the next
      // attempt skip a lock it no longer holds.
      state_->db.Rollback();
      state_->depth = 0;
      state_->locks.clear();
      if (!error.IsRetryable() || attempt == kAttempts) {
        throw;
      }
    } catch (...) {
      // Anything else the work throws undoes the transaction and reaches the caller without a
      // retry.
      state_->db.Rollback();
      state_->depth = 0;
      state_->locks.clear();
      throw;
    }
    // Apart by a few random milliseconds, so the two losers of a deadlock do not meet again.
    thread_local std::minstd_rand jitter(std::random_device{}());
    // The range widens with each attempt: 1 to 5 ms after the first failure, 1 to 35 ms after the
    // seventh. The eighth is thrown above.
    std::this_thread::sleep_for(
        std::chrono::milliseconds(std::uniform_int_distribution<int>(1, 5 * attempt)(jitter)));
  }
}

// False means a unique index already holds one of the values. Absent fields go in as NULL, which a
// unique index does not by default treat as equal, so many players can lack a user name.
bool PostgresBackendStore::CreatePlayer(const BackendPlayer& player) {
  PostgresParams params;
  params.Add(player.PlayFabId).AddOrNull(player.AndroidDeviceId).AddOrNull(player.Username);
  params.AddOrNull(player.Email).AddOrNull(player.PasswordHash).AddOrNull(player.DisplayName);
  params.Add(Seconds(player.Created)).AddOrNull(Seconds(player.LastLoginTime));
  params.Add(std::int64_t{player.DataVersion});
  // Any unique index refusing the row makes it insert nothing, without an error that would
  // abort the transaction around it.
  return state_->db
             .Run(
                 "INSERT INTO players (id, device_id, username, email, password_hash, "
                 "display_name, created, last_login, data_version) VALUES ($1, $2, $3, $4, $5, "
                 "$6, $7, $8, $9) ON CONFLICT DO NOTHING",
                 params)
             .Changed() == 1;
}

// The lock must come before the read: under READ COMMITTED, a statement that runs after the wait
// sees what the previous holder committed.
std::optional<BackendPlayer> PostgresBackendStore::FindPlayer(const std::string& playFabId) {
  state_->LockPlayer(playFabId);
  return state_->FindPlayerWhere("id = $1", playFabId);
}

// Locks the device id, not the player found. It does so even when nobody has the device yet, which
// is what lets a CreatePlayer later in the same transaction go ahead without a rival.
std::optional<BackendPlayer> PostgresBackendStore::FindPlayerByDevice(const std::string& deviceId) {
  state_->Take(State::Lock::kDevice, deviceId);
  return state_->FindPlayerWhere("device_id = $1", deviceId);
}

// The lower() here matches the one in Take: Bob and bob must find the same player and wait on the
// same lock.
std::optional<BackendPlayer> PostgresBackendStore::FindPlayerByUsername(
    const std::string& username) {
  state_->Take(State::Lock::kUsername, username);
  return state_->FindPlayerWhere("lower(username) = lower($1)", username);
}

std::optional<BackendPlayer> PostgresBackendStore::FindPlayerByEmail(const std::string& email) {
  state_->Take(State::Lock::kEmail, email);
  return state_->FindPlayerWhere("lower(email) = lower($1)", email);
}

void PostgresBackendStore::SetLastLoginTime(const std::string& playFabId,
                                            std::chrono::sys_seconds at) {
  state_->LockPlayer(playFabId);
  state_->db.Run("UPDATE players SET last_login = $2 WHERE id = $1",
                 PostgresParams().Add(playFabId).Add(Seconds(at)));
}

// Replaces all three fields at once. False means a unique index refused and nothing changed; an id
// with no row still gives true.
bool PostgresBackendStore::SetCredentials(const std::string& playFabId, const std::string& username,
                                          const std::string& email,
                                          const std::string& passwordHash) {
  state_->LockPlayer(playFabId);
  PostgresParams params;
  params.Add(playFabId).AddOrNull(username).AddOrNull(email).AddOrNull(passwordHash);
  return state_->TryChange(
      "UPDATE players SET username = $2, email = $3, password_hash = $4 WHERE id = $1", params);
}

bool PostgresBackendStore::SetDisplayName(const std::string& playFabId,
                                          const std::string& displayName) {
  state_->LockPlayer(playFabId);
  return state_->TryChange("UPDATE players SET display_name = $2 WHERE id = $1",
                           PostgresParams().Add(playFabId).AddOrNull(displayName));
}

// Stores the version given and does not add to it. A caller that counts up must read and write in
// one transaction, or two servers could both turn 7 into 8.
void PostgresBackendStore::SetDataVersion(const std::string& playFabId, std::uint32_t version) {
  state_->LockPlayer(playFabId);
  state_->db.Run("UPDATE players SET data_version = $2 WHERE id = $1",
                 PostgresParams().Add(playFabId).Add(std::int64_t{version}));
}

// Only the ticket's digest is stored, so FindTicket must hash the same way. Saving a ticket again
// replaces its player and expiry.
void PostgresBackendStore::SaveTicket(const std::string& ticket, const BackendTicket& record) {
  state_->db.Run(
      "INSERT INTO session_tickets (digest, player, expires) VALUES ($1, $2, $3) ON CONFLICT "
      "(digest) DO UPDATE SET player = EXCLUDED.player, expires = EXCLUDED.expires",
      PostgresParams()
          .Add(SessionTicketDigest(ticket))
          .Add(record.PlayFabId)
          .Add(Seconds(record.Expires)));
}

// Does not look at the expiry: an expired ticket is still returned until it is deleted, so the
// caller must compare Expires with the time.
std::optional<BackendTicket> PostgresBackendStore::FindTicket(const std::string& ticket) {
  const PostgresResult found =
      state_->db.Run("SELECT player, expires FROM session_tickets WHERE digest = $1",
                     PostgresParams().Add(SessionTicketDigest(ticket)));
  if (found.Rows() == 0) {
    return std::nullopt;
  }
  return BackendTicket{found.Text(0, 0), At(found.Int(0, 1))};
}

// Rows another server is deleting at the same moment are skipped rather than waited for.
std::int64_t PostgresBackendStore::RemoveExpiredTickets(std::chrono::sys_seconds now, int limit) {
  // A ticket expiring exactly at now is removed, and the oldest go first. A count below the limit
  // can also mean that locked rows were skipped, not that none are left.
  return state_->db
      .Run(
          "DELETE FROM session_tickets WHERE digest IN (SELECT digest FROM session_tickets WHERE "
          "expires <= $1 ORDER BY expires LIMIT $2 FOR UPDATE SKIP LOCKED)",
          PostgresParams().Add(Seconds(now)).Add(std::int64_t{limit}))
      .Changed();
}

std::map<std::string, BackendUserDatum> PostgresBackendStore::UserData(
    const std::string& playFabId) {
  state_->LockPlayer(playFabId);
  const PostgresResult found =
      state_->db.Run("SELECT key, value, permission, last_updated FROM user_data WHERE player = $1",
                     PostgresParams().Add(playFabId));
  std::map<std::string, BackendUserDatum> data;
  for (int row = 0; row < found.Rows(); ++row) {
    data[found.Text(row, 0)] = {found.Text(row, 1), found.Text(row, 2), At(found.Int(row, 3))};
  }
  return data;
}

// The upsert replaces value, permission and time together, so a caller changing one must pass the
// others as they were.
void PostgresBackendStore::SetUserDatum(const std::string& playFabId, const std::string& key,
                                        const BackendUserDatum& datum) {
  state_->LockPlayer(playFabId);
  PostgresParams params;
  params.Add(playFabId).Add(key).Add(datum.Value).Add(datum.Permission);
  params.Add(Seconds(datum.LastUpdated));
  state_->db.Run(
      "INSERT INTO user_data (player, key, value, permission, last_updated) VALUES ($1, $2, $3, "
      "$4, $5) ON CONFLICT (player, key) DO UPDATE SET value = EXCLUDED.value, permission = "
      "EXCLUDED.permission, last_updated = EXCLUDED.last_updated",
      params);
}

void PostgresBackendStore::RemoveUserDatum(const std::string& playFabId, const std::string& key) {
  state_->LockPlayer(playFabId);
  state_->db.Run("DELETE FROM user_data WHERE player = $1 AND key = $2",
                 PostgresParams().Add(playFabId).Add(key));
}

// None means no balance is stored, which differs from a stored 0. When read and written in one
// transaction, two servers each taking 1 from 5 leave 3; without the lock both could write 4.
std::optional<BackendCurrency> PostgresBackendStore::Currency(const std::string& playFabId,
                                                              const std::string& code) {
  state_->LockPlayer(playFabId);
  const PostgresResult found = state_->db.Run(
      "SELECT balance, recharge_started FROM currencies WHERE player = $1 AND "
      "code = $2",
      PostgresParams().Add(playFabId).Add(code));
  if (found.Rows() == 0) {
    return std::nullopt;
  }
  return BackendCurrency{static_cast<std::int32_t>(found.Int(0, 0)), At(found.OptionalInt(0, 1))};
}

// Writes the whole record: an empty RechargeStarted clears the stored start, even when only the
// balance was to change.
void PostgresBackendStore::SetCurrency(const std::string& playFabId, const std::string& code,
                                       const BackendCurrency& currency) {
  state_->LockPlayer(playFabId);
  PostgresParams params;
  params.Add(playFabId).Add(code).Add(std::int64_t{currency.Balance});
  params.AddOrNull(Seconds(currency.RechargeStarted));
  state_->db.Run(
      "INSERT INTO currencies (player, code, balance, recharge_started) VALUES ($1, $2, $3, $4) "
      "ON CONFLICT (player, code) DO UPDATE SET balance = EXCLUDED.balance, recharge_started = "
      "EXCLUDED.recharge_started",
      params);
}

std::optional<BackendStatisticDefinition> PostgresBackendStore::StatisticDefinition(
    const std::string& name) {
  const PostgresResult found = state_->db.Run(
      "SELECT version, period_start FROM statistics WHERE name = $1", PostgresParams().Add(name));
  if (found.Rows() == 0) {
    return std::nullopt;
  }
  return BackendStatisticDefinition{static_cast<std::int32_t>(found.Int(0, 0)),
                                    At(found.Int(0, 1))};
}

void PostgresBackendStore::SetStatisticDefinition(const std::string& name,
                                                  const BackendStatisticDefinition& definition) {
  // Servers that see a period end together all write the same next version, so the last write
  // winning loses nothing.
  state_->db.Run(
      "INSERT INTO statistics (name, version, period_start) VALUES ($1, $2, $3) ON CONFLICT "
      "(name) DO UPDATE SET version = EXCLUDED.version, period_start = EXCLUDED.period_start",
      PostgresParams()
          .Add(name)
          .Add(std::int64_t{definition.Version})
          .Add(Seconds(definition.PeriodStart)));
}

// Negating in SQL undoes the stored form: a score of 120 is kept as -120. Each version has its own
// row, so a new version starts with none.
std::optional<BackendScore> PostgresBackendStore::Score(const std::string& playFabId,
                                                        const std::string& name,
                                                        std::int32_t version) {
  state_->LockPlayer(playFabId);
  const PostgresResult found = state_->db.Run(
      "SELECT -neg_value, reached_at FROM scores WHERE player = $1 AND statistic = $2 AND "
      "version = $3",
      PostgresParams().Add(playFabId).Add(name).Add(std::int64_t{version}));
  if (found.Rows() == 0) {
    return std::nullopt;
  }
  return BackendScore{static_cast<std::int32_t>(found.Int(0, 0)), At(found.Int(0, 1))};
}

void PostgresBackendStore::SetScore(const std::string& playFabId, const std::string& name,
                                    std::int32_t version, const BackendScore& score) {
  // The score row and the rank counts must change together, so this opens a transaction when the
  // caller has none. That also makes the player lock in Score take effect.
  InTransaction([&] {
    // Read before the upsert overwrites it, because the rank index needs the value the player
    // moves from; none means the player is new to this version of the board.
    const std::optional<BackendScore> previous = Score(playFabId, name, version);
    PostgresParams params;
    params.Add(playFabId).Add(name).Add(std::int64_t{version}).Add(-std::int64_t{score.Value});
    params.Add(Seconds(score.ReachedAt));
    state_->db.Run(
        "INSERT INTO scores (player, statistic, version, neg_value, reached_at) VALUES ($1, $2, "
        "$3, $4, $5) ON CONFLICT (player, statistic, version) DO UPDATE SET neg_value = "
        "EXCLUDED.neg_value, reached_at = EXCLUDED.reached_at",
        params);
    state_->ranks.Move(name, version, previous ? std::optional(previous->Value) : std::nullopt,
                       score.Value);
  });
}

std::int64_t PostgresBackendStore::CountAhead(const std::string& name, std::int32_t version,
                                              const BackendBoardKey& key) {
  return state_->ranks.CountAhead(name, version, key);
}

// The strict comparison leaves the key's own row out. Rows come back nearest the key first, the
// reverse of board order, so the limit keeps the closest: with 400, 300 and 200 on the board, a
// key at 200 and a limit of 1 give 300, not 400.
std::vector<BackendBoardRow> PostgresBackendStore::RowsAhead(const std::string& name,
                                                             std::int32_t version,
                                                             const BackendBoardKey& key,
                                                             int limit) {
  return ReadRows(state_->db.Run(
      std::string(kBoardColumns) +
          "AND (s.neg_value, s.reached_at, s.player) < ($3::bigint, $4::bigint, $5::text) "
          "ORDER BY s.neg_value DESC, s.reached_at DESC, s.player DESC LIMIT $6",
      BoardKey(name, version, key).Add(std::int64_t{limit})));
}

// The key's own row is included, since >= is the complement of the < in RowsAhead; limits aside,
// the two calls neither share nor miss a row. With 300, 200 and 100 on the board, a key at 200
// gives 200, then 100.
std::vector<BackendBoardRow> PostgresBackendStore::RowsFrom(const std::string& name,
                                                            std::int32_t version,
                                                            const BackendBoardKey& key, int limit) {
  return ReadRows(state_->db.Run(
      std::string(kBoardColumns) +
          "AND (s.neg_value, s.reached_at, s.player) >= ($3::bigint, $4::bigint, $5::text) "
          "ORDER BY s.neg_value, s.reached_at, s.player LIMIT $6",
      BoardKey(name, version, key).Add(std::int64_t{limit})));
}

// The start counts from 0, so start 10 with limit 5 gives places 11 to 15, and a start past the
// end gives no rows. The database steps over the skipped rows, so a deep page costs more than a
// seek by key.
std::vector<BackendBoardRow> PostgresBackendStore::TopRows(const std::string& name,
                                                           std::int32_t version, std::int64_t start,
                                                           int limit) {
  return ReadRows(state_->db.Run(
      std::string(kBoardColumns) + "ORDER BY s.neg_value, s.reached_at, s.player LIMIT $3 "
                                   "OFFSET $4",
      PostgresParams().Add(name).Add(std::int64_t{version}).Add(std::int64_t{limit}).Add(start)));
}

}  // namespace torchward
