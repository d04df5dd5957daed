#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace torchward {

// The requests and results of the Client API operations, one set for the game's clients, the
// backend service and the server, compared member by member. A member only the server reads or
// fills (a title id, an entity token, a record's permission) is an ordinary member the game leaves
// as it is; a client puts in the title id of its own settings.

struct LoginWithAndroidDeviceIDRequest {
  std::string AndroidDeviceId;
  bool CreateAccount = true;
  std::string TitleId{};
  bool operator==(const LoginWithAndroidDeviceIDRequest&) const = default;
};
struct LoginWithPlayFabRequest {
  std::string Username;
  std::string Password;
  std::string TitleId{};
  bool operator==(const LoginWithPlayFabRequest&) const = default;
};
struct RegisterPlayFabUserRequest {
  std::string Username;
  std::string Password;
  std::string Email;
  std::string TitleId{};
  bool operator==(const RegisterPlayFabUserRequest&) const = default;
};

struct EntityTokenResponse {
  std::string EntityToken;
  std::chrono::sys_seconds TokenExpiration{};
  std::string EntityId;
  std::string EntityType = "title_player_account";
  bool operator==(const EntityTokenResponse&) const = default;
};
struct LoginResult {
  std::string PlayFabId;
  std::string SessionTicket;
  bool NewlyCreated = false;
  std::optional<std::chrono::sys_seconds> LastLoginTime{};  // the previous login, if any
  EntityTokenResponse EntityToken{};
  bool operator==(const LoginResult&) const = default;
};
struct RegisterPlayFabUserResult {
  std::string PlayFabId;
  std::string SessionTicket;
  std::string Username;
  EntityTokenResponse EntityToken{};
  bool operator==(const RegisterPlayFabUserResult&) const = default;
};

struct SendAccountRecoveryEmailRequest {
  std::string Email;
  std::string TitleId{};
  bool operator==(const SendAccountRecoveryEmailRequest&) const = default;
};
struct SendAccountRecoveryEmailResult {
  bool operator==(const SendAccountRecoveryEmailResult&) const = default;
};

struct AddUsernamePasswordRequest {
  std::string Username;
  std::string Password;
  std::string Email;
  bool operator==(const AddUsernamePasswordRequest&) const = default;
};
struct AddUsernamePasswordResult {
  std::string Username;
  bool operator==(const AddUsernamePasswordResult&) const = default;
};

struct GetTitleDataRequest {
  std::vector<std::string> Keys;  // empty: every key
  bool operator==(const GetTitleDataRequest&) const = default;
};
struct GetTitleDataResult {
  std::map<std::string, std::string> Data;
  bool operator==(const GetTitleDataResult&) const = default;
};

struct GetUserDataRequest {
  std::string PlayFabId;          // empty: the signed-in player
  std::vector<std::string> Keys;  // empty: every key
  bool operator==(const GetUserDataRequest&) const = default;
};
struct UserDataRecord {
  std::string Value;
  std::chrono::sys_seconds LastUpdated{};
  std::string Permission{};
  bool operator==(const UserDataRecord&) const = default;
};
struct GetUserDataResult {
  std::map<std::string, UserDataRecord> Data;
  std::uint32_t DataVersion = 0;
  bool operator==(const GetUserDataResult&) const = default;
};

struct UpdateUserDataRequest {
  // A value of none removes the key.
  std::map<std::string, std::optional<std::string>> Data;
  std::vector<std::string> KeysToRemove{};
  std::string Permission{};  // "Private" (when empty) or "Public"
  bool operator==(const UpdateUserDataRequest&) const = default;
};
struct UpdateUserDataResult {
  std::uint32_t DataVersion = 0;
  bool operator==(const UpdateUserDataResult&) const = default;
};

struct GetUserInventoryRequest {
  bool operator==(const GetUserInventoryRequest&) const = default;
};
struct VirtualCurrencyRechargeTime {
  std::int32_t SecondsToRecharge = 0;
  std::chrono::sys_seconds RechargeTime{};
  std::int32_t RechargeMax = 0;
  bool operator==(const VirtualCurrencyRechargeTime&) const = default;
};
struct GetUserInventoryResult {
  // The balance of each currency by its code.
  std::map<std::string, std::int32_t> VirtualCurrency;
  // Only for the currencies that recharge.
  std::map<std::string, VirtualCurrencyRechargeTime> VirtualCurrencyRechargeTimes{};
  bool operator==(const GetUserInventoryResult&) const = default;
};

struct SubtractUserVirtualCurrencyRequest {
  std::string VirtualCurrency;  // "GM" (gems) or "DV" (daily videos)
  std::int32_t Amount = 0;
  bool operator==(const SubtractUserVirtualCurrencyRequest&) const = default;
};
struct AddUserVirtualCurrencyRequest {
  std::string VirtualCurrency;
  std::int32_t Amount = 0;
  bool operator==(const AddUserVirtualCurrencyRequest&) const = default;
};
struct ModifyUserVirtualCurrencyResult {
  std::string PlayFabId;
  std::string VirtualCurrency;
  std::int32_t BalanceChange = 0;
  std::int32_t Balance = 0;
  bool operator==(const ModifyUserVirtualCurrencyResult&) const = default;
};

struct StatisticUpdate {
  std::string StatisticName;
  std::int32_t Value = 0;
  bool operator==(const StatisticUpdate&) const = default;
};
struct UpdatePlayerStatisticsRequest {
  std::vector<StatisticUpdate> Statistics;
  bool operator==(const UpdatePlayerStatisticsRequest&) const = default;
};
struct UpdatePlayerStatisticsResult {
  bool operator==(const UpdatePlayerStatisticsResult&) const = default;
};

struct GetLeaderboardAroundPlayerRequest {
  std::string StatisticName;
  std::optional<std::int32_t> MaxResultsCount = 100;  // none: 10; at most 100
  std::string PlayFabId{};                            // empty: the caller
  bool operator==(const GetLeaderboardAroundPlayerRequest&) const = default;
};
struct GetLeaderboardRequest {
  std::string StatisticName;
  std::int32_t StartPosition = 0;
  std::optional<std::int32_t> MaxResultsCount;
  bool operator==(const GetLeaderboardRequest&) const = default;
};
struct PlayerLeaderboardEntry {
  std::string PlayFabId;
  std::optional<std::string> DisplayName;  // none for a player who never chose one
  std::int32_t StatValue = 0;
  std::int32_t Position = 0;  // 0 for the first place, highest value first
  bool operator==(const PlayerLeaderboardEntry&) const = default;
};
struct GetLeaderboardAroundPlayerResult {
  std::vector<PlayerLeaderboardEntry> Leaderboard;
  std::int32_t Version = 0;
  std::optional<std::chrono::sys_seconds> NextReset{};  // none for a board that never resets
  bool operator==(const GetLeaderboardAroundPlayerResult&) const = default;
};
// A board read from a place has the same shape as one read around the player.
using GetLeaderboardResult = GetLeaderboardAroundPlayerResult;

struct UpdateUserTitleDisplayNameRequest {
  std::string DisplayName;
  bool operator==(const UpdateUserTitleDisplayNameRequest&) const = default;
};
struct UpdateUserTitleDisplayNameResult {
  std::string DisplayName;
  bool operator==(const UpdateUserTitleDisplayNameResult&) const = default;
};

}  // namespace torchward
