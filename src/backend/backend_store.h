#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace torchward {

// One account as the backend keeps it. Empty strings mean "not set".
struct BackendPlayer {
  std::string PlayFabId;
  std::string AndroidDeviceId;
  std::string Username;
  std::string Email;
  std::string PasswordHash;  // an Argon2id string, never the password
  std::string DisplayName;
  std::chrono::sys_seconds Created{};
  std::optional<std::chrono::sys_seconds> LastLoginTime;
  std::uint32_t DataVersion = 0;
};

struct BackendTicket {
  std::string PlayFabId;
  std::chrono::sys_seconds Expires{};
};

struct BackendUserDatum {
  std::string Value;
  std::string Permission = "Private";
  std::chrono::sys_seconds LastUpdated{};
};

struct BackendCurrency {
  std::int32_t Balance = 0;
  // When the balance last dropped below its recharge maximum; none while it is full.
  std::optional<std::chrono::sys_seconds> RechargeStarted;
};

// The current version of a statistic and the start of the period that version covers.
struct BackendStatisticDefinition {
  std::int32_t Version = 0;
  std::chrono::sys_seconds PeriodStart{};
};

struct BackendScore {
  std::int32_t Value = 0;
  // When the post that set this value was made: earlier ranks higher among equal values.
  std::chrono::sys_seconds ReachedAt{};
};

// A place on a leaderboard: boards are ordered by value (highest first), then ReachedAt
// (earliest first), then PlayFabId.
struct BackendBoardKey {
  std::int32_t Value = 0;
  std::chrono::sys_seconds ReachedAt{};
  std::string PlayFabId;
};

struct BackendBoardRow {
  std::string PlayFabId;
  std::string DisplayName;
  std::int32_t Value = 0;
  std::chrono::sys_seconds ReachedAt{};
};

// The storage the backend service needs, and nothing of its rules. A store is used by one
// thread at a time. Failures of the storage itself throw std::runtime_error. Implementations
// share one test suite (tests/services/backend_store_test.cpp).
class BackendStore {
 public:
  virtual ~BackendStore() = default;

  // Runs `work` so that all its changes land together or, when it throws, none does (the
  // exception goes on). Nested calls join the outer transaction.
  virtual void InTransaction(const std::function<void()>& work) = 0;

  // False, storing nothing, when the id, device, user name, e-mail or display name is taken.
  virtual bool CreatePlayer(const BackendPlayer& player) = 0;
  virtual std::optional<BackendPlayer> FindPlayer(const std::string& playFabId) = 0;
  virtual std::optional<BackendPlayer> FindPlayerByDevice(const std::string& deviceId) = 0;
  // User names and e-mails match without regard to case.
  virtual std::optional<BackendPlayer> FindPlayerByUsername(const std::string& username) = 0;
  virtual std::optional<BackendPlayer> FindPlayerByEmail(const std::string& email) = 0;
  virtual void SetLastLoginTime(const std::string& playFabId, std::chrono::sys_seconds at) = 0;
  // False, changing nothing, when another player has the user name or the e-mail.
  virtual bool SetCredentials(const std::string& playFabId, const std::string& username,
                              const std::string& email, const std::string& passwordHash) = 0;
  // False, changing nothing, when another player has the name (compared without case).
  virtual bool SetDisplayName(const std::string& playFabId, const std::string& displayName) = 0;
  virtual void SetDataVersion(const std::string& playFabId, std::uint32_t version) = 0;

  // A store keeps a ticket's digest (SessionTicketDigest) only, never the ticket itself.
  virtual void SaveTicket(const std::string& ticket, const BackendTicket& record) = 0;
  // The ticket's record, expired or not.
  virtual std::optional<BackendTicket> FindTicket(const std::string& ticket) = 0;
  // Deletes up to `limit` tickets that expire at or before `now`, through an index on the
  // expiry, so the cost is that of the rows deleted; returns how many went.
  virtual std::int64_t RemoveExpiredTickets(std::chrono::sys_seconds now, int limit) = 0;

  virtual std::map<std::string, BackendUserDatum> UserData(const std::string& playFabId) = 0;
  virtual void SetUserDatum(const std::string& playFabId, const std::string& key,
                            const BackendUserDatum& datum) = 0;
  virtual void RemoveUserDatum(const std::string& playFabId, const std::string& key) = 0;

  virtual std::optional<BackendCurrency> Currency(const std::string& playFabId,
                                                  const std::string& code) = 0;
  virtual void SetCurrency(const std::string& playFabId, const std::string& code,
                           const BackendCurrency& currency) = 0;

  virtual std::optional<BackendStatisticDefinition> StatisticDefinition(
      const std::string& name) = 0;
  virtual void SetStatisticDefinition(const std::string& name,
                                      const BackendStatisticDefinition& definition) = 0;
  virtual std::optional<BackendScore> Score(const std::string& playFabId, const std::string& name,
                                            std::int32_t version) = 0;
  virtual void SetScore(const std::string& playFabId, const std::string& name, std::int32_t version,
                        const BackendScore& score) = 0;

  // How many scores of the board rank ahead of `key`.
  virtual std::int64_t CountAhead(const std::string& name, std::int32_t version,
                                  const BackendBoardKey& key) = 0;
  // Up to `limit` rows ranked ahead of `key`, the nearest first.
  virtual std::vector<BackendBoardRow> RowsAhead(const std::string& name, std::int32_t version,
                                                 const BackendBoardKey& key, int limit) = 0;
  // Up to `limit` rows from `key` (included) on, in board order.
  virtual std::vector<BackendBoardRow> RowsFrom(const std::string& name, std::int32_t version,
                                                const BackendBoardKey& key, int limit) = 0;
  // Up to `limit` rows from the 0-based position `start`, in board order.
  virtual std::vector<BackendBoardRow> TopRows(const std::string& name, std::int32_t version,
                                               std::int64_t start, int limit) = 0;
};

}  // namespace torchward
