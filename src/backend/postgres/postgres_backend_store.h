#pragma once

#include <memory>
#include <string>

#include "backend/backend_store.h"

namespace torchward {

// The backend's storage in a PostgreSQL database, shared by several server processes. The
// schema is made on open (under an advisory lock, so processes starting together do not race).
// Every change runs in a transaction; a lost connection throws std::runtime_error and the next
// call connects again. Ranks come from a bucket table like the SQLite store's, so a player's
// rank costs the same on any size of board.
class PostgresBackendStore final : public BackendStore {
 public:
  // Connects to `connectionUri` (a libpq URI or key=value string); throws std::runtime_error
  // when it cannot.
  explicit PostgresBackendStore(const std::string& connectionUri);
  ~PostgresBackendStore() override;
  PostgresBackendStore(const PostgresBackendStore&) = delete;
  PostgresBackendStore& operator=(const PostgresBackendStore&) = delete;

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
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace torchward
