/*
 * Wraps one SQLite statement from preparing, through binding and stepping, to release. The
 * statement is either prepared here and finalized by the destructor, or borrowed from a cache and
 * returned to it; a null cache_ marks the first kind. Stepping goes through StepCode, which throws
 * on errors but hands constraint failures to its caller: Step and Run throw on them, TryRun
 * returns false. Columns may be read only after Step has returned true and before the next step.
 */
#include "backend/backend_sqlite_statement.h"

#include <sqlite3.h>

#include <stdexcept>

namespace torchward {

namespace {

[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
  throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

}  // namespace

BackendSqliteStatement::BackendSqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
  // On an error SQLite sets statement_ to null, so nothing leaks although the destructor does not
  // run after a throwing constructor.
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) !=
      SQLITE_OK) {
    Fail(db_, "cannot prepare a backend query");
  }
}

BackendSqliteStatement::BackendSqliteStatement(BackendSqliteStatementCache& cache,
                                               std::string_view sql)
    : db_(cache.Connection()), cache_(&cache) {
  const BackendSqliteStatementCache::Lent lent = cache.Take(sql);
  statement_ = lent.Statement;
  cachedSql_ = lent.Sql;
}

BackendSqliteStatement::~BackendSqliteStatement() {
  if (cache_ != nullptr) {
    cache_->GiveBack({statement_, cachedSql_});
  } else {
    sqlite3_finalize(statement_);
  }
}

BackendSqliteStatement& BackendSqliteStatement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's buffer may be gone before
  // the statement is stepped.
  if (sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                        SQLITE_TRANSIENT) != SQLITE_OK) {
    Fail(db_, "cannot bind a text");
  }
  return *this;
}

BackendSqliteStatement& BackendSqliteStatement::Bind(int index, std::int64_t value) {
  if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) {
    Fail(db_, "cannot bind a number");
  }
  return *this;
}

BackendSqliteStatement& BackendSqliteStatement::BindNull(int index) {
  if (sqlite3_bind_null(statement_, index) != SQLITE_OK) {
    Fail(db_, "cannot bind a null");
  }
  return *this;
}

BackendSqliteStatement& BackendSqliteStatement::BindOrNull(int index, std::string_view text) {
  return text.empty() ? BindNull(index) : Bind(index, text);
}

int BackendSqliteStatement::StepCode() {
  const int code = sqlite3_step(statement_);
  // The low byte of a result is its primary code: SQLITE_CONSTRAINT_UNIQUE is 2067, and 2067 &
  // 0xff is 19, SQLITE_CONSTRAINT. Without the mask, extended codes would be taken for other
  // failures.
  if (code != SQLITE_ROW && code != SQLITE_DONE && (code & 0xff) != SQLITE_CONSTRAINT) {
    Fail(db_, "a backend query failed");
  }
  return code;
}

bool BackendSqliteStatement::Step() {
  const int code = StepCode();
  if ((code & 0xff) == SQLITE_CONSTRAINT) {
    Fail(db_, "a backend query broke a constraint");
  }
  return code == SQLITE_ROW;
}

bool BackendSqliteStatement::TryRun() {
  int code = SQLITE_ROW;
  while (code == SQLITE_ROW) {
    code = StepCode();
  }
  // Ready to be bound and run again.
  sqlite3_reset(statement_);
  return code == SQLITE_DONE;
}

void BackendSqliteStatement::Run() {
  if (!TryRun()) {
    Fail(db_, "a backend change broke a constraint");
  }
}

bool BackendSqliteStatement::IsNull(int column) const {
  return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

std::int64_t BackendSqliteStatement::Int(int column) const {
  return sqlite3_column_int64(statement_, column);
}

std::string BackendSqliteStatement::Text(int column) const {
  // The text is fetched before its size, because fetching may convert the value and change its
  // byte count. A NULL column reads as an empty string, the reverse of BindOrNull.
  const auto* text = sqlite3_column_text(statement_, column);
  if (text == nullptr) {
    return {};
  }
  return {reinterpret_cast<const char*>(text),
          static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))};
}

}  // namespace torchward
