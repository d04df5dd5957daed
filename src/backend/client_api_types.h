#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace torchward {

// The requests and results of the Client API as the game sends and reads them.
struct StatisticUpdate {
  std::string StatisticName;
  std::int32_t Value = 0;
};

struct UpdatePlayerStatisticsRequest {
  std::vector<StatisticUpdate> Statistics;
};
struct UpdatePlayerStatisticsResult {};

struct UpdateUserDataRequest {
  // A value of none removes the key.
  std::map<std::string, std::optional<std::string>> Data;
};
struct UpdateUserDataResult {
  std::uint32_t DataVersion = 0;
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

struct GetUserInventoryRequest {};
struct GetUserInventoryResult {
  // The balance of each currency by its code.
  std::map<std::string, std::int32_t> VirtualCurrency;
};

struct LoginWithAndroidDeviceIDRequest {
  std::string AndroidDeviceId;
  bool CreateAccount = true;
};
struct LoginWithPlayFabRequest {
  std::string Username;
  std::string Password;
};
struct LoginResult {
  std::string PlayFabId;
  std::string SessionTicket;
  bool NewlyCreated = false;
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
};
struct GetUserDataResult {
  std::map<std::string, UserDataRecord> Data;
  std::uint32_t DataVersion = 0;
};

struct AddUsernamePasswordRequest {
  std::string Username;
  std::string Password;
  std::string Email;
};
struct AddUsernamePasswordResult {
  std::string Username;
};

// The client adds the title id of its settings.
struct SendAccountRecoveryEmailRequest {
  std::string Email;
};
struct SendAccountRecoveryEmailResult {};

struct UpdateUserTitleDisplayNameRequest {
  std::string DisplayName;
};
struct UpdateUserTitleDisplayNameResult {
  std::string DisplayName;
};

struct GetLeaderboardAroundPlayerRequest {
  std::string StatisticName;
  std::int32_t MaxResultsCount = 100;
};
struct PlayerLeaderboardEntry {
  std::string PlayFabId;
  std::optional<std::string> DisplayName;  // none for a player who never chose one
  std::int32_t StatValue = 0;
  std::int32_t Position = 0;  // 0 for the first place
};
struct GetLeaderboardAroundPlayerResult {
  std::vector<PlayerLeaderboardEntry> Leaderboard;
};

}  // namespace torchward
