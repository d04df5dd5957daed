#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "backend/backend_sqlite_statement_cache.h"

struct sqlite3;
struct sqlite3_stmt;

namespace torchward {

// One prepared SQLite statement with its parameters bound by position (1-based), so that no
// value from a request ever becomes part of the SQL text. Errors throw std::runtime_error.
class BackendSqliteStatement {
 public:
  // Prepared for this use alone.
  BackendSqliteStatement(sqlite3* db, std::string_view sql);
  // Borrowed from the connection's cache, and given back when this ends.
  BackendSqliteStatement(BackendSqliteStatementCache& cache, std::string_view sql);
  ~BackendSqliteStatement();
  BackendSqliteStatement(const BackendSqliteStatement&) = delete;
  BackendSqliteStatement& operator=(const BackendSqliteStatement&) = delete;

  BackendSqliteStatement& Bind(int index, std::string_view text);
  BackendSqliteStatement& Bind(int index, std::int64_t value);
  BackendSqliteStatement& BindNull(int index);
  // Binds NULL for an empty text, so that UNIQUE columns allow many "not set" values.
  BackendSqliteStatement& BindOrNull(int index, std::string_view text);

  // Steps once: true while a row is ready.
  bool Step();
  // Runs to completion, leaving the statement ready to be bound and run again; false when a
  // UNIQUE or other constraint refused the change.
  bool TryRun();
  // Runs to completion; a refused constraint throws.
  void Run();

  bool IsNull(int column) const;
  std::int64_t Int(int column) const;
  std::string Text(int column) const;

 private:
  int StepCode();

  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
  BackendSqliteStatementCache* cache_ = nullptr;
  const std::string* cachedSql_ = nullptr;
};

}  // namespace torchward
