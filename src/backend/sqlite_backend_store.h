#pragma once

#include <filesystem>
#include <memory>

#include "backend/backend_group_commit.h"
#include "backend/backend_sqlite_statement_cache.h"
#include "backend/backend_store.h"

struct sqlite3;

namespace torchward {

class BackendSqliteCheckpointer;
class BackendSqliteStatement;

// The backend's storage in one SQLite file, used by the embedded backend and the server. The
// schema is made on open; the journal is WAL with synchronous=FULL, so a committed change
// survives a crash. Leaderboards are read through the index on (statistic, version,
// -value, reached_at, player): a window is two index seeks of its own length, and a rank
// comes from the rank index (BackendSqliteRankIndex) plus the equal scores ahead, so neither
// grows with the number of players. A file an older build wrote is brought up to date on open.
// InTransaction alone may be called by several threads at once (the server's services share
// one store): their transactions run one after another and commit together in batches
// (BackendGroupCommit), each caller returning once its own has committed; every other call is
// made from inside a transaction's work, or by one thread at a time.
class SqliteBackendStore final : public BackendStore {
 public:
  // Opens or creates the file; throws std::runtime_error when it cannot.
  explicit SqliteBackendStore(const std::filesystem::path& file);
  ~SqliteBackendStore() override;
  SqliteBackendStore(const SqliteBackendStore&) = delete;
  SqliteBackendStore& operator=(const SqliteBackendStore&) = delete;

  void InTransaction(const std::function<void()>& work) override;

  bool CreatePlayer(const BackendPlayer& player) override;
  std::optional<BackendPlayer> FindPlayer(const std::string& playFabId) override;
  std::optional<BackendPlayer> FindPlayerByDevice(const std::string& deviceId) override;
  std::optional<BackendPlayer> FindPlayerByUsername(const std::string& username) override;
  std::optional<BackendPlayer> FindPlayerByEmail(const std::string& email) override;
  void SetLastLoginTime(const std::string& playFabId, std::chrono::sys_seconds at) override;
  bool SetCredentials(const std::string& playFabId, const std::string& username,
                      const std::string& email, const std::string& passwordHash) override;
  bool SetDisplayName(const std::string& playFabId, const std::string& displayName) override;
  void SetDataVersion(const std::string& playFabId, std::uint32_t version) override;

  void SaveTicket(const std::string& ticket, const BackendTicket& record) override;
  std::optional<BackendTicket> FindTicket(const std::string& ticket) override;
  std::int64_t RemoveExpiredTickets(std::chrono::sys_seconds now, int limit) override;

  std::map<std::string, BackendUserDatum> UserData(const std::string& playFabId) override;
  void SetUserDatum(const std::string& playFabId, const std::string& key,
                    const BackendUserDatum& datum) override;
  void RemoveUserDatum(const std::string& playFabId, const std::string& key) override;

  std::optional<BackendCurrency> Currency(const std::string& playFabId,
                                          const std::string& code) override;
  void SetCurrency(const std::string& playFabId, const std::string& code,
                   const BackendCurrency& currency) override;

  std::optional<BackendStatisticDefinition> StatisticDefinition(const std::string& name) override;
  void SetStatisticDefinition(const std::string& name,
                              const BackendStatisticDefinition& definition) override;
  std::optional<BackendScore> Score(const std::string& playFabId, const std::string& name,
                                    std::int32_t version) override;
  void SetScore(const std::string& playFabId, const std::string& name, std::int32_t version,
                const BackendScore& score) override;

  std::int64_t CountAhead(const std::string& name, std::int32_t version,
                          const BackendBoardKey& key) override;
  std::vector<BackendBoardRow> RowsAhead(const std::string& name, std::int32_t version,
                                         const BackendBoardKey& key, int limit) override;
  std::vector<BackendBoardRow> RowsFrom(const std::string& name, std::int32_t version,
                                        const BackendBoardKey& key, int limit) override;
  std::vector<BackendBoardRow> TopRows(const std::string& name, std::int32_t version,
                                       std::int64_t start, int limit) override;

 private:
  // The user_version this build writes: 1 brought the rank index, 2 the tickets' digests, 3
  // the rank buckets kept by their lowest ordinal.
  static constexpr int kSchemaVersion = 3;

  void Execute(const char* sql);
  void RunTransaction(const std::function<void()>& work);
  void RunIsolated(const std::function<void()>& work);
  void Migrate();
  std::optional<BackendPlayer> FindPlayerWhere(const char* column, const std::string& value);
  std::vector<BackendBoardRow> BoardRows(const char* sql, const std::string& name,
                                         std::int32_t version, const BackendBoardKey& key,
                                         int limit);

  sqlite3* db_ = nullptr;
  // Closed before the connection.
  std::unique_ptr<BackendSqliteStatementCache> statements_;
  std::unique_ptr<BackendSqliteCheckpointer> checkpointer_;
  BackendGroupCommit commits_;
};

}  // namespace torchward
