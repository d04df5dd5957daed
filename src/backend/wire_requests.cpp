/*
 * Converts request bodies between JSON and the request structs, in both directions. The Read
 * specializations, chosen by the struct type, pull members through WireObject, so a wrong type
 * throws while a missing string just arrives empty. The one member whose presence is enforced here
 * is a statistic's Value. The Write overloads build bodies under the same member names and mostly
 * leave out optional members that are unset, which Read then turns back into the same empty
 * values. TitleId is read but not written.
 */
#include "backend/wire_requests.h"

#include <string>
#include <utility>

namespace torchward::wire {

template <>
LoginWithAndroidDeviceIDRequest Read<LoginWithAndroidDeviceIDRequest>(const WireObject& body) {
  // The values are matched to the struct by position, so their order must follow it; two swapped
  // strings would still compile. Braced lists evaluate left to right, so the first member of a
  // wrong type is the one reported.
  return {body.String("AndroidDeviceId"), body.Bool("CreateAccount", false),
          body.String("TitleId")};
}

template <>
LoginWithPlayFabRequest Read<LoginWithPlayFabRequest>(const WireObject& body) {
  return {body.String("Username"), body.String("Password"), body.String("TitleId")};
}

template <>
RegisterPlayFabUserRequest Read<RegisterPlayFabUserRequest>(const WireObject& body) {
  return {body.String("Username"), body.String("Password"), body.String("Email"),
          body.String("TitleId")};
}

template <>
SendAccountRecoveryEmailRequest Read<SendAccountRecoveryEmailRequest>(const WireObject& body) {
  return {body.String("Email"), body.String("TitleId")};
}

template <>
AddUsernamePasswordRequest Read<AddUsernamePasswordRequest>(const WireObject& body) {
  return {body.String("Username"), body.String("Password"), body.String("Email")};
}

namespace {

// No Keys asks for every key, as an empty list does.
std::vector<std::string> KeysOf(const WireObject& body) {
  return body.Strings("Keys").value_or(std::vector<std::string>{});
}

}  // namespace

template <>
GetTitleDataRequest Read<GetTitleDataRequest>(const WireObject& body) {
  return {KeysOf(body)};
}

template <>
GetUserDataRequest Read<GetUserDataRequest>(const WireObject& body) {
  return {body.String("PlayFabId"), KeysOf(body)};
}

template <>
UpdateUserDataRequest Read<UpdateUserDataRequest>(const WireObject& body) {
  UpdateUserDataRequest request;
  if (const nlohmann::json* data = body.Member("Data")) {
    if (!data->is_object()) {
      body.Fail("Data", "must be an object of strings");
    }
    // Walks the raw items because Member would report a null entry as absent, and here null has
    // its own meaning. Any other non-string, such as {"gold": 5}, fails under the name "Data", not
    // under its key.
    for (const auto& [key, value] : data->items()) {
      if (value.is_null()) {
        request.Data[key] = std::nullopt;  // a null value removes the key
      } else if (value.is_string()) {
        request.Data[key] = value.get<std::string>();
      } else {
        body.Fail("Data", "must be an object of strings");
      }
    }
  }
  request.KeysToRemove = body.Strings("KeysToRemove").value_or(std::vector<std::string>{});
  request.Permission = body.String("Permission");
  return request;
}

template <>
AddUserVirtualCurrencyRequest Read<AddUserVirtualCurrencyRequest>(const WireObject& body) {
  // A missing Amount becomes 0 and can't be told from an explicit 0 afterwards.
  return {body.String("VirtualCurrency"), body.Int("Amount").value_or(0)};
}

template <>
SubtractUserVirtualCurrencyRequest Read<SubtractUserVirtualCurrencyRequest>(
    const WireObject& body) {
  return {body.String("VirtualCurrency"), body.Int("Amount").value_or(0)};
}

template <>
UpdatePlayerStatisticsRequest Read<UpdatePlayerStatisticsRequest>(const WireObject& body) {
  UpdatePlayerStatisticsRequest request;
  const nlohmann::json* statistics = body.Member("Statistics");
  // Absent or null Statistics gives an empty list, not an error.
  if (statistics == nullptr) {
    return request;
  }
  if (!statistics->is_array()) {
    body.Fail("Statistics", "must be an array");
  }
  for (std::size_t i = 0; i < statistics->size(); ++i) {
    // The element's index goes into its path, so an error in the third one names
    // "Statistics[2].Value". The constructor also refuses an element that is not an object.
    const WireObject update((*statistics)[i], body.PathOf("Statistics[" + std::to_string(i) + "]"));
    // A Version is accepted and not checked: a post always goes to the current version.
    update.Int("Version");
    request.Statistics.push_back({update.String("StatisticName"), update.Int("Value").value_or(0)});
    // Int has already turned a missing Value into 0 in the pushed entry, so presence is tested on
    // the JSON itself: an explicit 0 passes, absent or null throws. The throw discards the whole
    // local request, so that 0 doesn't reach the caller.
    if (!update.Member("Value")) {
      update.Fail("Value", "is required");
    }
  }
  return request;
}

template <>
GetLeaderboardAroundPlayerRequest Read<GetLeaderboardAroundPlayerRequest>(const WireObject& body) {
  // MaxResultsCount stays optional, so the receiver can tell "not given" from 0.
  return {body.String("StatisticName"), body.Int("MaxResultsCount"), body.String("PlayFabId")};
}

template <>
GetLeaderboardRequest Read<GetLeaderboardRequest>(const WireObject& body) {
  return {body.String("StatisticName"), body.Int("StartPosition").value_or(0),
          body.Int("MaxResultsCount")};
}

// The body's members are ignored, but it must still be a JSON object, as building the WireObject
// requires.
template <>
GetUserInventoryRequest Read<GetUserInventoryRequest>(const WireObject& /*body*/) {
  return {};
}

template <>
UpdateUserTitleDisplayNameRequest Read<UpdateUserTitleDisplayNameRequest>(const WireObject& body) {
  return {body.String("DisplayName")};
}

using nlohmann::json;

json Write(const LoginWithAndroidDeviceIDRequest& request) {
  // A braced list whose entries are all pairs starting with a string becomes a JSON object rather
  // than an array.
  return {{"AndroidDeviceId", request.AndroidDeviceId}, {"CreateAccount", request.CreateAccount}};
}

json Write(const LoginWithPlayFabRequest& request) {
  return {{"Username", request.Username}, {"Password", request.Password}};
}

json Write(const SendAccountRecoveryEmailRequest& request) {
  return {{"Email", request.Email}};
}

json Write(const AddUsernamePasswordRequest& request) {
  return {{"Username", request.Username}, {"Password", request.Password}, {"Email", request.Email}};
}

json Write(const GetTitleDataRequest& request) {
  // Starts as an explicit object because a default json is null, which WireObject refuses as a
  // body; with no keys the result is {}.
  json body = json::object();
  if (!request.Keys.empty()) {
    body["Keys"] = request.Keys;
  }
  return body;
}

json Write(const GetUserDataRequest& request) {
  json body = json::object();
  if (!request.PlayFabId.empty()) {
    body["PlayFabId"] = request.PlayFabId;
  }
  if (!request.Keys.empty()) {
    body["Keys"] = request.Keys;
  }
  return body;
}

json Write(const UpdateUserDataRequest& request) {
  json data = json::object();
  for (const auto& [key, value] : request.Data) {
    // An empty optional is written as null, the form Read takes as a removal. Both branches are
    // wrapped in json to give the conditional one type.
    data[key] = value ? json(*value) : json(nullptr);
  }
  // Data is written even when empty, unlike the two members below.
  json body = {{"Data", std::move(data)}};
  if (!request.KeysToRemove.empty()) {
    body["KeysToRemove"] = request.KeysToRemove;
  }
  if (!request.Permission.empty()) {
    body["Permission"] = request.Permission;
  }
  return body;
}

json Write(const GetUserInventoryRequest& /*request*/) {
  return json::object();
}

json Write(const AddUserVirtualCurrencyRequest& request) {
  return {{"VirtualCurrency", request.VirtualCurrency}, {"Amount", request.Amount}};
}

json Write(const SubtractUserVirtualCurrencyRequest& request) {
  return {{"VirtualCurrency", request.VirtualCurrency}, {"Amount", request.Amount}};
}

json Write(const UpdatePlayerStatisticsRequest& request) {
  json statistics = json::array();
  for (const StatisticUpdate& update : request.Statistics) {
    // The target is an array, so the braced pairs are appended as one object per statistic.
    statistics.push_back({{"StatisticName", update.StatisticName}, {"Value", update.Value}});
  }
  return {{"Statistics", std::move(statistics)}};
}

json Write(const GetLeaderboardAroundPlayerRequest& request) {
  json body = {{"StatisticName", request.StatisticName}};
  // Tests whether a count is present, not its value, so an explicit 0 is still sent. PlayFabId is
  // a plain string, where empty stands for not given.
  if (request.MaxResultsCount) {
    body["MaxResultsCount"] = *request.MaxResultsCount;
  }
  if (!request.PlayFabId.empty()) {
    body["PlayFabId"] = request.PlayFabId;
  }
  return body;
}

json Write(const UpdateUserTitleDisplayNameRequest& request) {
  return {{"DisplayName", request.DisplayName}};
}

}  // namespace torchward::wire
