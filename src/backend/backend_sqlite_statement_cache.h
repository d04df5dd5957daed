#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace torchward {

// The prepared statements of one SQLite connection, kept by their SQL text, so that a query a
// request runs every time is parsed once instead of every time. A statement is lent to one
// user at a time; a second user of the same text while the first still holds it gets one of
// its own. Must be destroyed before its connection is closed.
class BackendSqliteStatementCache {
 public:
  explicit BackendSqliteStatementCache(sqlite3* db) : db_(db) {}
  ~BackendSqliteStatementCache();
  BackendSqliteStatementCache(const BackendSqliteStatementCache&) = delete;
  BackendSqliteStatementCache& operator=(const BackendSqliteStatementCache&) = delete;

  sqlite3* Connection() const { return db_; }

  struct Lent {
    sqlite3_stmt* Statement = nullptr;
    const std::string* Sql = nullptr;  // the cache's own copy of the text, to give it back by
  };

  // A prepared statement of `sql`, ready to be bound; throws std::runtime_error when the
  // text does not prepare. Give it back once done with it.
  Lent Take(std::string_view sql);
  // Resets the statement and clears its parameters for the next user of its text.
  void GiveBack(const Lent& lent) noexcept;

 private:
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>()(text);
    }
  };

  sqlite3* db_;
  std::unordered_map<std::string, std::vector<sqlite3_stmt*>, TextHash, std::equal_to<>> idle_;
};

}  // namespace torchward
