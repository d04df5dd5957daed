/*
 * Maps the game's request types to the backend service's types, and the service's results back to
 * the game's. The functions are plain copies without shared state. The work lies where the two
 * sides differ: the title id, which comes in as a separate argument, empty key lists, absent names
 * and the width of a leaderboard position.
 */
#include "services/local_client_translation.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace torchward::local_client {
namespace {

// An empty list from the game means "all of them", which the service spells as no list.
std::optional<std::vector<std::string>> KeysOrAll(const std::vector<std::string>& keys) {
  // So {} becomes no list, while a list holding one key is passed on as it is.
  return keys.empty() ? std::nullopt : std::optional(keys);
}

}  // namespace

BackendLoginWithAndroidDeviceIDRequest ToBackend(const LoginWithAndroidDeviceIDRequest& request,
                                                 const std::string& titleId) {
  // The values are matched to the backend type's fields by position, so a change in that type's
  // field order must be repeated here.
  return {titleId, request.AndroidDeviceId, request.CreateAccount};
}

BackendLoginWithPlayFabRequest ToBackend(const LoginWithPlayFabRequest& request,
                                         const std::string& titleId) {
  return {titleId, request.Username, request.Password};
}

BackendSendAccountRecoveryEmailRequest ToBackend(const SendAccountRecoveryEmailRequest& request,
                                                 const std::string& titleId) {
  return {titleId, request.Email};
}

BackendGetTitleDataRequest ToBackend(const GetTitleDataRequest& request) {
  return {KeysOrAll(request.Keys)};
}

BackendGetUserDataRequest ToBackend(const GetUserDataRequest& request) {
  // An empty PlayFabId is passed on unchanged; only the key list is translated.
  return {request.PlayFabId, KeysOrAll(request.Keys)};
}

BackendUpdateUserDataRequest ToBackend(const UpdateUserDataRequest& request) {
  BackendUpdateUserDataRequest backend;
  backend.Data = request.Data;
  return backend;
}

BackendAddUsernamePasswordRequest ToBackend(const AddUsernamePasswordRequest& request) {
  return {request.Username, request.Password, request.Email};
}

BackendUpdateUserTitleDisplayNameRequest ToBackend(
    const UpdateUserTitleDisplayNameRequest& request) {
  return {request.DisplayName};
}

BackendGetLeaderboardAroundPlayerRequest ToBackend(
    const GetLeaderboardAroundPlayerRequest& request) {
  return {request.StatisticName, request.MaxResultsCount, ""};
}

LoginResult ToClient(const BackendLoginResult& result) {
  return {result.PlayFabId, result.SessionTicket, result.NewlyCreated};
}

GetTitleDataResult ToClient(const BackendGetTitleDataResult& result) {
  return {result.Data};
}

// Just the value of each record is carried over, along with the version of the data as a whole.
GetUserDataResult ToClient(const BackendGetUserDataResult& result) {
  GetUserDataResult client;
  for (const auto& [key, record] : result.Data) {
    client.Data[key].Value = record.Value;
  }
  client.DataVersion = result.DataVersion;
  return client;
}

GetUserInventoryResult ToClient(const BackendInventoryResult& result) {
  return {result.VirtualCurrency};
}

AddUsernamePasswordResult ToClient(const BackendAddUsernamePasswordResult& result) {
  return {result.Username};
}

// There is nothing to carry over, so the caller gets a default result that only marks success.
SendAccountRecoveryEmailResult ToClient(const BackendSendAccountRecoveryEmailResult& /*result*/) {
  return {};
}

UpdateUserTitleDisplayNameResult ToClient(const BackendUpdateUserTitleDisplayNameResult& result) {
  return {result.DisplayName};
}

// Rows keep the service's order. Positions are capped before they are narrowed to 32 bits:
// 3,000,000,000 becomes 2,147,483,647, where a plain cast would give a negative number.
GetLeaderboardAroundPlayerResult ToClient(const BackendGetLeaderboardResult& result) {
  GetLeaderboardAroundPlayerResult client;
  for (const BackendPlayerLeaderboardEntry& row : result.Leaderboard) {
    PlayerLeaderboardEntry& entry = client.Leaderboard.emplace_back();
    entry.PlayFabId = row.PlayFabId;
    // The service's empty name means none, so DisplayName is then left at its default.
    if (!row.DisplayName.empty()) {
      entry.DisplayName = row.DisplayName;
    }
    entry.StatValue = row.StatValue;
    // A board of more than two thousand million players is beyond this game.
    entry.Position = static_cast<std::int32_t>(
        std::min<std::int64_t>(row.Position, std::numeric_limits<std::int32_t>::max()));
  }
  return client;
}

}  // namespace torchward::local_client
