/*
 * Converts typed requests to JSON bodies and JSON answers to typed results, with one overload of
 * Body or Read for each type. Body leaves out optional members that are unset or empty. Read takes
 * needed members with at(), which throws when they are missing, and the others with value(), which
 * falls back to a default. No state is kept between calls.
 */
#include "services/client_api_json.h"

#include <map>
#include <string>

namespace torchward::client_json {

using nlohmann::json;

json Body(const LoginWithAndroidDeviceIDRequest& request) {
  return {{"AndroidDeviceId", request.AndroidDeviceId}, {"CreateAccount", request.CreateAccount}};
}

json Body(const LoginWithPlayFabRequest& request) {
  return {{"Username", request.Username}, {"Password", request.Password}};
}

json Body(const SendAccountRecoveryEmailRequest& request) {
  return {{"Email", request.Email}};
}

json Body(const AddUsernamePasswordRequest& request) {
  return {{"Username", request.Username}, {"Password", request.Password}, {"Email", request.Email}};
}

json Body(const GetTitleDataRequest& request) {
  // A default json is null and would be written as "null", so the body starts as an object and
  // stays {} when no keys are set.
  json body = json::object();
  if (!request.Keys.empty()) {
    body["Keys"] = request.Keys;
  }
  return body;
}

json Body(const GetUserDataRequest& request) {
  // Both members are optional here, so a request with neither set gives {}.
  json body = json::object();
  if (!request.PlayFabId.empty()) {
    body["PlayFabId"] = request.PlayFabId;
  }
  if (!request.Keys.empty()) {
    body["Keys"] = request.Keys;
  }
  return body;
}

json Body(const UpdateUserDataRequest& request) {
  json data = json::object();
  for (const auto& [key, value] : request.Data) {
    // A key without a value is sent as an explicit null, not skipped: "a" holding "1" and "b"
    // holding nothing give {"a":"1","b":null}.
    data[key] = value ? json(*value) : json(nullptr);
  }
  // Data is written even when the map is empty, unlike the two members below.
  json body = {{"Data", std::move(data)}};
  if (!request.KeysToRemove.empty()) {
    body["KeysToRemove"] = request.KeysToRemove;
  }
  if (!request.Permission.empty()) {
    body["Permission"] = request.Permission;
  }
  return body;
}

json Body(const GetUserInventoryRequest& /*request*/) {
  return json::object();
}

json Body(const AddUserVirtualCurrencyRequest& request) {
  return {{"VirtualCurrency", request.VirtualCurrency}, {"Amount", request.Amount}};
}

json Body(const SubtractUserVirtualCurrencyRequest& request) {
  return {{"VirtualCurrency", request.VirtualCurrency}, {"Amount", request.Amount}};
}

json Body(const UpdatePlayerStatisticsRequest& request) {
  // Starting from an array makes an update without statistics send [] and not null.
  json statistics = json::array();
  for (const StatisticUpdate& update : request.Statistics) {
    statistics.push_back({{"StatisticName", update.StatisticName}, {"Value", update.Value}});
  }
  return {{"Statistics", std::move(statistics)}};
}

json Body(const GetLeaderboardAroundPlayerRequest& request) {
  json body = {{"StatisticName", request.StatisticName}};
  // This tests whether a count was set, not its value, so a count of 0 would still be sent.
  if (request.MaxResultsCount) {
    body["MaxResultsCount"] = *request.MaxResultsCount;
  }
  if (!request.PlayFabId.empty()) {
    body["PlayFabId"] = request.PlayFabId;
  }
  return body;
}

json Body(const UpdateUserTitleDisplayNameRequest& request) {
  return {{"DisplayName", request.DisplayName}};
}

// The id and the ticket are required, and a missing one throws. NewlyCreated may be absent and
// then reads as false.
void Read(const json& data, LoginResult& result) {
  result.PlayFabId = data.at("PlayFabId").get<std::string>();
  result.SessionTicket = data.at("SessionTicket").get<std::string>();
  result.NewlyCreated = data.value("NewlyCreated", false);
}

void Read(const json& data, GetTitleDataResult& result) {
  result.Data = data.value("Data", std::map<std::string, std::string>{});
}

void Read(const json& data, GetUserDataResult& result) {
  // The records need a name of their own: items() refers to the object it walks, and a temporary
  // would be gone before the loop ran.
  const json records = data.value("Data", json::object());
  for (const auto& [key, record] : records.items()) {
    // One record without a string Value throws and ends the whole read, leaving the earlier keys
    // in the result.
    result.Data[key].Value = record.at("Value").get<std::string>();
  }
  result.DataVersion = data.value("DataVersion", std::uint32_t{0});
}

void Read(const json& data, UpdateUserDataResult& result) {
  result.DataVersion = data.value("DataVersion", std::uint32_t{0});
}

void Read(const json& /*data*/, UpdatePlayerStatisticsResult& /*result*/) {}

// Only the currency and its new balance are required. A missing BalanceChange reads as 0.
void Read(const json& data, ModifyUserVirtualCurrencyResult& result) {
  result.PlayFabId = data.value("PlayFabId", std::string());
  result.VirtualCurrency = data.at("VirtualCurrency").get<std::string>();
  result.BalanceChange = data.value("BalanceChange", std::int32_t{0});
  result.Balance = data.at("Balance").get<std::int32_t>();
}

void Read(const json& data, GetUserInventoryResult& result) {
  result.VirtualCurrency = data.value("VirtualCurrency", std::map<std::string, std::int32_t>{});
}

void Read(const json& data, AddUsernamePasswordResult& result) {
  result.Username = data.value("Username", std::string());
}

void Read(const json& /*data*/, SendAccountRecoveryEmailResult& /*result*/) {}

void Read(const json& data, UpdateUserTitleDisplayNameResult& result) {
  result.DisplayName = data.value("DisplayName", std::string());
}

void Read(const json& data, GetLeaderboardAroundPlayerResult& result) {
  for (const json& row : data.value("Leaderboard", json::array())) {
    // The row is added before its members are read, so a throw below leaves a partly filled entry
    // in the result.
    PlayerLeaderboardEntry& entry = result.Leaderboard.emplace_back();
    entry.PlayFabId = row.value("PlayFabId", std::string());
    const auto name = row.find("DisplayName");
    // The name may be absent or null, and value() would throw on a null, so the type is checked
    // first and DisplayName otherwise keeps its default.
    if (name != row.end() && name->is_string()) {
      entry.DisplayName = name->get<std::string>();
    }
    entry.StatValue = row.at("StatValue").get<std::int32_t>();
    entry.Position = row.at("Position").get<std::int32_t>();
  }
}

}  // namespace torchward::client_json
