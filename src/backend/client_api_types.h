#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace torchward {

// The requests and results of the Client API operations, one set for the game's clients, the
// backend service and the server. A member only the server reads or fills (a title id, an
// entity token, a record's permission) is an ordinary member the game leaves as it is; a
// client puts in the title id of its own settings.

struct LoginWithAndroidDeviceIDRequest {
  std::string AndroidDeviceId;
  bool CreateAccount = true;
  std::string TitleId{};
};
struct LoginWithPlayFabRequest {
  std::string Username;
  std::string Password;
  std::string TitleId{};
};
struct RegisterPlayFabUserRequest {
  std::string Username;
  std::string Password;
  std::string Email;
  std::string TitleId{};
};

struct EntityTokenResponse {
  std::string EntityToken;
  std::chrono::sys_seconds TokenExpiration{};
  std::string EntityId;
  std::string EntityType = "title_player_account";
};
struct LoginResult {
  std::string PlayFabId;
  std::string SessionTicket;
  bool NewlyCreated = false;
  std::optional<std::chrono::sys_seconds> LastLoginTime{};  // the previous login, if any
  EntityTokenResponse EntityToken{};
};
struct RegisterPlayFabUserResult {
  std::string PlayFabId;
  std::string SessionTicket;
  std::string Username;
  EntityTokenResponse EntityToken{};
};

struct SendAccountRecoveryEmailRequest {
  std::string Email;
  std::string TitleId{};
};
struct SendAccountRecoveryEmailResult {};

struct AddUsernamePasswordRequest {
  std::string Username;
  std::string Password;
  std::string Email;
};
struct AddUsernamePasswordResult {
  std::string Username;
};

struct GetTitleDataRequest {
  std::vector<std::string> Keys;  // empty: every key
};
struct GetTitleDataResult {
  std::map<std::string, std::string> Data;
};

struct GetUserDataRequest {
  std::string PlayFabId;          // empty: the signed-in player
  std::vector<std::string> Keys;  // empty: every key
};
struct UserDataRecord {
  std::string Value;
  std::chrono::sys_seconds LastUpdated{};
  std::string Permission{};
};
struct GetUserDataResult {
  std::map<std::string, UserDataRecord> Data;
  std::uint32_t DataVersion = 0;
};

struct UpdateUserDataRequest {
  // A value of none removes the key.
  std::map<std::string, std::optional<std::string>> Data;
  std::vector<std::string> KeysToRemove{};
  std::string Permission{};  // "Private" (when empty) or "Public"
};
struct UpdateUserDataResult {
  std::uint32_t DataVersion = 0;
};

struct GetUserInventoryRequest {};
struct VirtualCurrencyRechargeTime {
  std::int32_t SecondsToRecharge = 0;
  std::chrono::sys_seconds RechargeTime{};
  std::int32_t RechargeMax = 0;
};
struct GetUserInventoryResult {
  // The balance of each currency by its code.
  std::map<std::string, std::int32_t> VirtualCurrency;
  // Only for the currencies that recharge.
  std::map<std::string, VirtualCurrencyRechargeTime> VirtualCurrencyRechargeTimes{};
};

struct SubtractUserVirtualCurrencyRequest {
  std::string VirtualCurrency;  // "GM" (gems) or "DV" (daily videos)
  std::int32_t Amount = 0;
};
struct AddUserVirtualCurrencyRequest {
  std::string VirtualCurrency;
  std::int32_t Amount = 0;
};
struct ModifyUserVirtualCurrencyResult {
  std::string PlayFabId;
  std::string VirtualCurrency;
  std::int32_t BalanceChange = 0;
  std::int32_t Balance = 0;
};

struct StatisticUpdate {
  std::string StatisticName;
  std::int32_t Value = 0;
};
struct UpdatePlayerStatisticsRequest {
  std::vector<StatisticUpdate> Statistics;
};
struct UpdatePlayerStatisticsResult {};

struct GetLeaderboardAroundPlayerRequest {
  std::string StatisticName;
  std::optional<std::int32_t> MaxResultsCount = 100;  // none: 10; at most 100
  std::string PlayFabId{};                            // empty: the caller
};
struct GetLeaderboardRequest {
  std::string StatisticName;
  std::int32_t StartPosition = 0;
  std::optional<std::int32_t> MaxResultsCount;
};
struct PlayerLeaderboardEntry {
  std::string PlayFabId;
  std::optional<std::string> DisplayName;  // none for a player who never chose one
  std::int32_t StatValue = 0;
  std::int32_t Position = 0;  // 0 for the first place, highest value first
};
struct GetLeaderboardAroundPlayerResult {
  std::vector<PlayerLeaderboardEntry> Leaderboard;
  std::int32_t Version = 0;
  std::optional<std::chrono::sys_seconds> NextReset{};  // none for a board that never resets
};
// A board read from a place has the same shape as one read around the player.
using GetLeaderboardResult = GetLeaderboardAroundPlayerResult;

struct UpdateUserTitleDisplayNameRequest {
  std::string DisplayName;
};
struct UpdateUserTitleDisplayNameResult {
  std::string DisplayName;
};

}  // namespace torchward
