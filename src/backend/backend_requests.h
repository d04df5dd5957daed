#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "backend/client_api_types.h"

namespace torchward {

// The requests and results of the backend operations as the service sees them, as plain
// values: the HTTP layers turn them into and out of JSON. Where the game's client already has
// a struct (client_api_types.h) it is used or extended; the rest carry the Backend prefix and the
// members only a server needs (TitleId, LastLoginTime, EntityToken, Permission).

struct BackendLoginWithAndroidDeviceIDRequest {
  std::string TitleId;
  std::string AndroidDeviceId;
  bool CreateAccount = false;
};

struct BackendLoginWithPlayFabRequest {
  std::string TitleId;
  std::string Username;
  std::string Password;
};

struct BackendRegisterPlayFabUserRequest {
  std::string TitleId;
  std::string Username;
  std::string Password;
  std::string Email;
};

struct BackendEntityToken {
  std::string EntityToken;
  std::chrono::sys_seconds TokenExpiration{};
  std::string EntityId;
  std::string EntityType = "title_player_account";
};

struct BackendLoginResult {
  std::string PlayFabId;
  std::string SessionTicket;
  bool NewlyCreated = false;
  std::optional<std::chrono::sys_seconds> LastLoginTime;  // the previous login, if any
  BackendEntityToken EntityToken;
};

struct BackendRegisterPlayFabUserResult {
  std::string PlayFabId;
  std::string SessionTicket;
  std::string Username;
  BackendEntityToken EntityToken;
};

struct BackendAddUsernamePasswordRequest {
  std::string Username;
  std::string Password;
  std::string Email;
};
struct BackendAddUsernamePasswordResult {
  std::string Username;
};

struct BackendGetTitleDataRequest {
  std::optional<std::vector<std::string>> Keys;
};
struct BackendGetTitleDataResult {
  std::map<std::string, std::string> Data;
};

struct BackendGetUserDataRequest {
  std::string PlayFabId;  // empty: the caller's own
  std::optional<std::vector<std::string>> Keys;
};
struct BackendUserDataRecord {
  std::string Value;
  std::chrono::sys_seconds LastUpdated{};
  std::string Permission;
};
struct BackendGetUserDataResult {
  std::map<std::string, BackendUserDataRecord> Data;
  std::uint32_t DataVersion = 0;
};

// The game's UpdateUserData with the members only other callers send.
struct BackendUpdateUserDataRequest : UpdateUserDataRequest {
  std::vector<std::string> KeysToRemove;
  std::string Permission;  // "Private" (the default) or "Public"
};

struct BackendVirtualCurrencyRechargeTime {
  std::int32_t SecondsToRecharge = 0;
  std::chrono::sys_seconds RechargeTime{};
  std::int32_t RechargeMax = 0;
};
// The game's inventory result with the recharge times of the recharging currencies.
struct BackendInventoryResult : GetUserInventoryResult {
  std::map<std::string, BackendVirtualCurrencyRechargeTime> VirtualCurrencyRechargeTimes;
};

struct BackendGetLeaderboardAroundPlayerRequest {
  std::string StatisticName;
  std::optional<std::int32_t> MaxResultsCount;  // 10 when absent, at most 100
  std::string PlayFabId;                        // empty: the caller
};
struct BackendGetLeaderboardRequest {
  std::string StatisticName;
  std::int32_t StartPosition = 0;
  std::optional<std::int32_t> MaxResultsCount;
};
struct BackendPlayerLeaderboardEntry {
  std::string PlayFabId;
  std::string DisplayName;
  std::int32_t StatValue = 0;
  std::int64_t Position = 0;  // 0-based, highest value first
};
struct BackendGetLeaderboardResult {
  std::vector<BackendPlayerLeaderboardEntry> Leaderboard;
  std::int32_t Version = 0;
  std::optional<std::chrono::sys_seconds> NextReset;  // none for a board that never resets
};

struct BackendUpdateUserTitleDisplayNameRequest {
  std::string DisplayName;
};
struct BackendUpdateUserTitleDisplayNameResult {
  std::string DisplayName;
};

struct BackendSendAccountRecoveryEmailRequest {
  std::string TitleId;
  std::string Email;
};
struct BackendSendAccountRecoveryEmailResult {};

}  // namespace torchward
