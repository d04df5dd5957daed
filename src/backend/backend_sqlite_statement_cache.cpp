/*
 * Lends prepared statements by SQL text and keeps returned ones for reuse. Take removes a
 * statement from the idle list of its text, or prepares one when that list is empty, and GiveBack
 * puts it back. A lent statement is in no list, so the destructor finalizes only those already
 * returned.
 */
#include "backend/backend_sqlite_statement_cache.h"

#include <sqlite3.h>

#include <stdexcept>

namespace torchward {

BackendSqliteStatementCache::~BackendSqliteStatementCache() {
  for (auto& [sql, statements] : idle_) {
    for (sqlite3_stmt* statement : statements) {
      sqlite3_finalize(statement);
    }
  }
}

BackendSqliteStatementCache::Lent BackendSqliteStatementCache::Take(std::string_view sql) {
  auto found = idle_.find(sql);
  if (found == idle_.end()) {
    // The entry is made before preparing because Lent.Sql points at its key, which stays in place
    // when the map grows.
    found = idle_.emplace(std::string(sql), std::vector<sqlite3_stmt*>()).first;
  }
  if (!found->second.empty()) {
    sqlite3_stmt* statement = found->second.back();
    found->second.pop_back();
    return {statement, &found->first};
  }
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                         &statement, nullptr) != SQLITE_OK) {
    throw std::runtime_error(std::string("cannot prepare a backend query: ") + sqlite3_errmsg(db_));
  }
  return {statement, &found->first};
}

void BackendSqliteStatementCache::GiveBack(const Lent& lent) noexcept {
  sqlite3_reset(lent.Statement);
  sqlite3_clear_bindings(lent.Statement);
  try {
    idle_.find(*lent.Sql)->second.push_back(lent.Statement);
  } catch (...) {
    // Out of memory: the statement is simply not kept.
    sqlite3_finalize(lent.Statement);
  }
}

}  // namespace torchward
