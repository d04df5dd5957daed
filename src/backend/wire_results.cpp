/*
 * Converts operation results to JSON and back: the Write overloads build the data object of a
 * reply, and the Read overloads fill a result that the caller hands in. Reading a member with at()
 * makes it required, and its absence throws a json exception; value() puts a default in place of
 * an absent one, but still throws when the member is there with the wrong type. Times are written
 * through WireTime and not read back here. Read sets just the members it names, so the others keep
 * what the caller's result held.
 */
#include "backend/wire_results.h"

#include <string>
#include <utility>

#include "backend/wire_json.h"

namespace torchward::wire {

using nlohmann::json;

namespace {

// Shared by the login and register results, so that the token has the same shape in both; the flat
// EntityId and EntityType become a nested Entity object.
json EntityTokenOf(const EntityTokenResponse& token) {
  return {{"EntityToken", token.EntityToken},
          {"TokenExpiration", WireTime(token.TokenExpiration)},
          {"Entity", {{"Id", token.EntityId}, {"Type", token.EntityType}}}};
}

}  // namespace

json Write(const LoginResult& result) {
  json data = {{"PlayFabId", result.PlayFabId},
               {"SessionTicket", result.SessionTicket},
               {"NewlyCreated", result.NewlyCreated},
               {"EntityToken", EntityTokenOf(result.EntityToken)}};
  // Left out when unset, rather than written as null as NextReset is below.
  if (result.LastLoginTime) {
    data["LastLoginTime"] = WireTime(*result.LastLoginTime);
  }
  return data;
}

json Write(const RegisterPlayFabUserResult& result) {
  return {{"PlayFabId", result.PlayFabId},
          {"SessionTicket", result.SessionTicket},
          {"Username", result.Username},
          {"EntityToken", EntityTokenOf(result.EntityToken)}};
}

// An explicit object, because a default json value would be written as null instead of {}.
json Write(const SendAccountRecoveryEmailResult& /*result*/) {
  return json::object();
}

json Write(const AddUsernamePasswordResult& result) {
  return {{"Username", result.Username}};
}

json Write(const GetTitleDataResult& result) {
  return {{"Data", result.Data}};
}

json Write(const GetUserDataResult& result) {
  // Starts as an object so that a player without records gets {} and not null.
  json records = json::object();
  for (const auto& [key, record] : result.Data) {
    records[key] = {{"Value", record.Value},
                    {"LastUpdated", WireTime(record.LastUpdated)},
                    {"Permission", record.Permission}};
  }
  return {{"Data", records}, {"DataVersion", result.DataVersion}};
}

json Write(const UpdateUserDataResult& result) {
  return {{"DataVersion", result.DataVersion}};
}

json Write(const GetUserInventoryResult& result) {
  json recharges = json::object();
  for (const auto& [code, recharge] : result.VirtualCurrencyRechargeTimes) {
    recharges[code] = {{"SecondsToRecharge", recharge.SecondsToRecharge},
                       {"RechargeTime", WireTime(recharge.RechargeTime)},
                       {"RechargeMax", recharge.RechargeMax}};
  }
  json balances = json::object();
  for (const auto& [code, balance] : result.VirtualCurrency) {
    balances[code] = balance;
  }
  // Inventory is an empty list in every reply; the currencies are the part taken from the result.
  return {{"Inventory", json::array()},
          {"VirtualCurrency", balances},
          {"VirtualCurrencyRechargeTimes", recharges}};
}

json Write(const ModifyUserVirtualCurrencyResult& result) {
  return {{"PlayFabId", result.PlayFabId},
          {"VirtualCurrency", result.VirtualCurrency},
          {"BalanceChange", result.BalanceChange},
          {"Balance", result.Balance}};
}

json Write(const UpdatePlayerStatisticsResult& /*result*/) {
  return json::object();
}

json Write(const GetLeaderboardResult& result) {
  json rows = json::array();
  for (const PlayerLeaderboardEntry& entry : result.Leaderboard) {
    json row = {{"PlayFabId", entry.PlayFabId},
                {"StatValue", entry.StatValue},
                {"Position", entry.Position}};
    // A player who never chose a name has none on the board.
    if (entry.DisplayName) {
      row["DisplayName"] = *entry.DisplayName;
    }
    rows.push_back(std::move(row));
  }
  // NextReset stays in the reply as null when no reset is set; both arms are wrapped in json so
  // that they share one type.
  return {{"Leaderboard", rows},
          {"Version", result.Version},
          {"NextReset", result.NextReset ? json(WireTime(*result.NextReset)) : json(nullptr)}};
}

json Write(const UpdateUserTitleDisplayNameResult& result) {
  return {{"DisplayName", result.DisplayName}};
}

void Read(const json& data, LoginResult& result) {
  result.PlayFabId = data.at("PlayFabId").get<std::string>();
  result.SessionTicket = data.at("SessionTicket").get<std::string>();
  result.NewlyCreated = data.value("NewlyCreated", false);
}

void Read(const json& data, GetTitleDataResult& result) {
  result.Data = data.value("Data", std::map<std::string, std::string>{});
}

void Read(const json& data, GetUserDataResult& result) {
  // Kept in a named variable because items() refers to the json it is called on, and a temporary
  // made in the loop header would not be sure to outlive it.
  const json records = data.value("Data", json::object());
  for (const auto& [key, record] : records.items()) {
    // Each record needs a Value; its LastUpdated and Permission are not read. Records are added to
    // what result.Data already holds.
    result.Data[key].Value = record.at("Value").get<std::string>();
  }
  result.DataVersion = data.value("DataVersion", std::uint32_t{0});
}

void Read(const json& data, UpdateUserDataResult& result) {
  result.DataVersion = data.value("DataVersion", std::uint32_t{0});
}

void Read(const json& /*data*/, UpdatePlayerStatisticsResult& /*result*/) {}

// The currency code and the new balance are required; an absent BalanceChange reads as 0.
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
    PlayerLeaderboardEntry& entry = result.Leaderboard.emplace_back();
    entry.PlayFabId = row.value("PlayFabId", std::string());
    const auto name = row.find("DisplayName");
    // A null or otherwise non-string name counts as no name, where value() would throw on it.
    if (name != row.end() && name->is_string()) {
      entry.DisplayName = name->get<std::string>();
    }
    entry.StatValue = row.at("StatValue").get<std::int32_t>();
    entry.Position = row.at("Position").get<std::int32_t>();
  }
}

}  // namespace torchward::wire
