/*
 * Sends SQL to PostgreSQL over one libpq connection and turns each reply into an owned result or a
 * PostgresError. Run and Execute take a live connection from Connected, which may reconnect, and
 * pass the reply through Check before using it. The connection, the map of prepared names and the
 * transaction flag belong together: dropping the connection also empties the map, because prepared
 * statements live in the server session. If the connection is lost after Begin, statements throw
 * until Rollback clears the flag.
 */
#include "backend/postgres/postgres_connection.h"

#include <libpq-fe.h>

#include <charconv>
#include <utility>

namespace torchward {

namespace {

// The primary message alone: the detail of a refused row quotes its values (user names, e-mail
// addresses), which have no place in a server's log.
std::string ErrorText(const PGconn* conn, const PGresult* result) {
  const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
  std::string text = primary ? primary : "";
  // Without a result, or with one that carries no primary message, the connection's own error text
  // is the only explanation left.
  if (text.empty() && conn) {
    text = PQerrorMessage(conn);
  }
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
    text.pop_back();
  }
  return "PostgreSQL: " + (text.empty() ? std::string("unknown error") : text);
}

std::string SqlState(const PGresult* result) {
  const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  return state ? state : "";
}

// libpq returns a null result when it runs out of memory or cannot send the command, so null
// counts as a failure. Only a finished command or a set of rows passes; a COPY or an empty query
// does not.
bool Succeeded(const PGresult* result) {
  if (!result) {
    return false;
  }
  const ExecStatusType status = PQresultStatus(result);
  return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

}  // namespace

PostgresParams& PostgresParams::Add(std::string_view text) {
  // libpq sends text parameters NUL-terminated: a NUL inside would silently cut the value.
  if (text.find('\0') != std::string_view::npos) {
    throw std::runtime_error("PostgreSQL: a text with a NUL character cannot be stored");
  }
  values_.emplace_back(std::string(text));
  return *this;
}

// Numbers travel as decimal text too; the server converts them to the type the statement expects.
PostgresParams& PostgresParams::Add(std::int64_t value) {
  values_.emplace_back(std::to_string(value));
  return *this;
}

PostgresParams& PostgresParams::AddNull() {
  values_.emplace_back(std::nullopt);
  return *this;
}

PostgresParams& PostgresParams::AddOrNull(std::string_view text) {
  return text.empty() ? AddNull() : Add(text);
}

// Only an empty optional becomes NULL; a present 0 is sent as "0".
PostgresParams& PostgresParams::AddOrNull(const std::optional<std::int64_t>& value) {
  return value ? Add(*value) : AddNull();
}

PostgresResult::PostgresResult(pg_result* result) : result_(result) {}

PostgresResult::~PostgresResult() {
  PQclear(result_);
}

PostgresResult::PostgresResult(PostgresResult&& other) noexcept
    : result_(std::exchange(other.result_, nullptr)) {}

int PostgresResult::Rows() const {
  return PQntuples(result_);
}

std::int64_t PostgresResult::Changed() const {
  // libpq gives an empty string for commands that do not count rows, and std::stoll would throw on
  // it.
  const std::string count = PQcmdTuples(result_);
  return count.empty() ? 0 : std::stoll(count);
}

bool PostgresResult::IsNull(int row, int column) const {
  return PQgetisnull(result_, row, column) != 0;
}

std::string PostgresResult::Text(int row, int column) const {
  return std::string(PQgetvalue(result_, row, column),
                     static_cast<std::size_t>(PQgetlength(result_, row, column)));
}

// The whole field must be a number: "12" gives 12, while "12a" stops early and throws. libpq
// returns empty text for NULL, which throws as well, so nullable columns go through OptionalInt or
// IsNull.
std::int64_t PostgresResult::Int(int row, int column) const {
  const char* text = PQgetvalue(result_, row, column);
  const char* end = text + PQgetlength(result_, row, column);
  std::int64_t value = 0;
  const auto [stop, error] = std::from_chars(text, end, value);
  if (error != std::errc() || stop != end) {
    throw std::runtime_error("PostgreSQL: a column that should hold a number does not");
  }
  return value;
}

std::optional<std::int64_t> PostgresResult::OptionalInt(int row, int column) const {
  if (IsNull(row, column)) {
    return std::nullopt;
  }
  return Int(row, column);
}

// Connecting at once makes a wrong URI fail here rather than at the first statement.
PostgresConnection::PostgresConnection(std::string connectionUri) : uri_(std::move(connectionUri)) {
  Connected();
}

PostgresConnection::~PostgresConnection() {
  PQfinish(conn_);
}

PGconn* PostgresConnection::Connected() {
  if (conn_ && PQstatus(conn_) == CONNECTION_OK) {
    return conn_;
  }
  // A new connection would run the rest of the transaction's statements without its earlier ones,
  // so the caller must roll back first.
  if (inTransaction_) {
    throw PostgresError("PostgreSQL: the connection was lost in the middle of a transaction", "");
  }
  PQfinish(conn_);
  prepared_.clear();
  // A server that never answers fails the call after a while instead of hanging it; the URI's
  // own connect_timeout, coming later, wins.
  const char* const keywords[] = {"connect_timeout", "dbname", nullptr};
  const char* const values[] = {"10", uri_.c_str(), nullptr};
  // The final 1 lets libpq expand "dbname" as a full URI or key=value string instead of a plain
  // database name.
  conn_ = PQconnectdbParams(keywords, values, 1);
  if (PQstatus(conn_) != CONNECTION_OK) {
    // The message names the server, never the password the URI may carry.
    const std::string message = ErrorText(conn_, nullptr);
    PQfinish(conn_);
    conn_ = nullptr;
    throw PostgresError("cannot connect to the backend database: " + message, "");
  }
  // Notices (e.g. "relation already exists, skipping") are no concern of the server's log.
  PQsetNoticeProcessor(
      conn_, [](void*, const char*) {}, nullptr);
  return conn_;
}

// Throws for a failed result; a connection found broken is dropped so the next call connects
// again (once no transaction is open on it).
void PostgresConnection::Check(pg_result* result) {
  if (Succeeded(result)) {
    return;
  }
  // The message and SQLSTATE are copied first, because PQclear and PQfinish free the memory they
  // point into. On failure the result is freed here; on success it stays with the caller.
  PostgresError error(ErrorText(conn_, result), SqlState(result));
  PQclear(result);
  if (PQstatus(conn_) != CONNECTION_OK) {
    PQfinish(conn_);
    conn_ = nullptr;
    prepared_.clear();
  }
  throw error;
}

PostgresResult PostgresConnection::Run(const std::string& sql, const PostgresParams& params) {
  PGconn* conn = Connected();
  auto name = prepared_.find(sql);
  // The SQL text is the key: the first distinct statement becomes "tw0", the next "tw1". The name
  // is stored only after Check passes, so a statement that failed to prepare is prepared again
  // next time.
  if (name == prepared_.end()) {
    const std::string statement = "tw" + std::to_string(prepared_.size());
    PGresult* prepared = PQprepare(conn, statement.c_str(), sql.c_str(), 0, nullptr);
    Check(prepared);
    PQclear(prepared);
    name = prepared_.emplace(sql, statement).first;
  }
  // These pointers borrow the strings held by `params`, which outlives the call; a null pointer
  // stands for SQL NULL.
  std::vector<const char*> values;
  for (const auto& value : params.Values()) {
    values.push_back(value ? value->c_str() : nullptr);
  }
  PGresult* result = PQexecPrepared(conn, name->second.c_str(), static_cast<int>(values.size()),
                                    values.data(), nullptr, nullptr, 0);
  Check(result);
  return PostgresResult(result);
}

void PostgresConnection::Execute(const char* sql) {
  PGresult* result = PQexec(Connected(), sql);
  Check(result);
  PQclear(result);
}

void PostgresConnection::Begin(const char* sql) {
  Execute(sql);
  // Set only once BEGIN has succeeded, so a failed BEGIN still leaves reconnecting allowed.
  inTransaction_ = true;
}

void PostgresConnection::Commit() {
  Execute("COMMIT");
  // A COMMIT that throws leaves the flag set, so the caller still has to call Rollback.
  inTransaction_ = false;
}

void PostgresConnection::Rollback() noexcept {
  // Cleared even when the connection is gone, which lets the next statement reconnect; the server
  // ends a lost session's transaction by itself.
  inTransaction_ = false;
  if (conn_ && PQstatus(conn_) == CONNECTION_OK) {
    PQclear(PQexec(conn_, "ROLLBACK"));
  }
}

}  // namespace torchward
