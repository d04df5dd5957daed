#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct pg_conn;
struct pg_result;

namespace torchward {

// A failure PostgreSQL reported, with its SQLSTATE ("" when the connection itself failed).
class PostgresError : public std::runtime_error {
 public:
  PostgresError(const std::string& message, std::string sqlState)
      : std::runtime_error(message), sqlState_(std::move(sqlState)) {}
  const std::string& SqlState() const { return sqlState_; }
  bool IsUniqueViolation() const { return sqlState_ == "23505"; }
  // A serialization failure or a deadlock: the whole transaction may simply run again.
  bool IsRetryable() const { return sqlState_ == "40001" || sqlState_ == "40P01"; }

 private:
  std::string sqlState_;
};

// The values of one statement's $1, $2, ..., sent apart from the SQL text.
class PostgresParams {
 public:
  PostgresParams& Add(std::string_view text);
  PostgresParams& Add(std::int64_t value);
  PostgresParams& AddNull();
  // NULL for an empty text, so that UNIQUE columns allow many "not set" values.
  PostgresParams& AddOrNull(std::string_view text);
  PostgresParams& AddOrNull(const std::optional<std::int64_t>& value);

  const std::vector<std::optional<std::string>>& Values() const { return values_; }

 private:
  std::vector<std::optional<std::string>> values_;
};

// The rows a statement returned, in libpq's text format.
class PostgresResult {
 public:
  explicit PostgresResult(pg_result* result);
  ~PostgresResult();
  PostgresResult(PostgresResult&& other) noexcept;
  PostgresResult& operator=(PostgresResult&&) = delete;
  PostgresResult(const PostgresResult&) = delete;
  PostgresResult& operator=(const PostgresResult&) = delete;

  int Rows() const;
  // How many rows an INSERT, UPDATE or DELETE changed.
  std::int64_t Changed() const;
  bool IsNull(int row, int column) const;
  std::string Text(int row, int column) const;
  std::int64_t Int(int row, int column) const;
  std::optional<std::int64_t> OptionalInt(int row, int column) const;

 private:
  friend class PostgresConnection;
  pg_result* result_;
};

// One libpq connection. Statements are prepared once per connection under names of their own,
// so their text is parsed once and every value travels as a parameter. A connection found
// broken is dropped; the next statement connects again.
class PostgresConnection {
 public:
  explicit PostgresConnection(std::string connectionUri);
  ~PostgresConnection();
  PostgresConnection(const PostgresConnection&) = delete;
  PostgresConnection& operator=(const PostgresConnection&) = delete;

  // Runs `sql` with `params`; throws PostgresError on any failure.
  PostgresResult Run(const std::string& sql, const PostgresParams& params = {});
  // Runs SQL without parameters (several statements allowed), unprepared.
  void Execute(const char* sql);

  // A transaction: while one is open a lost connection is not replaced, so that no statement
  // of it can run outside it; Rollback() (which never throws) ends it either way.
  void Begin(const char* sql = "BEGIN");
  void Commit();
  void Rollback() noexcept;

 private:
  pg_conn* Connected();
  void Check(pg_result* result);

  std::string uri_;
  pg_conn* conn_ = nullptr;
  bool inTransaction_ = false;
  std::map<std::string, std::string> prepared_;
};

}  // namespace torchward
