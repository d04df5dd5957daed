/*
 * Turns the JSON body of each operation into the request struct the service takes. WireObject
 * looks up the members and checks their types; the functions here choose what a missing number,
 * flag or list means and check the nested shapes of Data and Statistics. They keep no state, and a
 * failure leaves by exception, so a half-read request does not reach the service.
 */
#include "server/wire_requests.h"

#include <string>

namespace torchward::wire {

// The values fill the struct by position, here and in the readers below, so their order must
// follow the struct's members: two strings swapped would still compile. Without CreateAccount the
// flag is false.
LoginWithAndroidDeviceIDRequest ReadLoginWithAndroidDeviceID(const WireObject& body) {
  return {body.String("AndroidDeviceId"), body.Bool("CreateAccount", false),
          body.String("TitleId")};
}

LoginWithPlayFabRequest ReadLoginWithPlayFab(const WireObject& body) {
  return {body.String("Username"), body.String("Password"), body.String("TitleId")};
}

RegisterPlayFabUserRequest ReadRegisterPlayFabUser(const WireObject& body) {
  return {body.String("Username"), body.String("Password"), body.String("Email"),
          body.String("TitleId")};
}

SendAccountRecoveryEmailRequest ReadSendAccountRecoveryEmail(const WireObject& body) {
  return {body.String("Email"), body.String("TitleId")};
}

AddUsernamePasswordRequest ReadAddUsernamePassword(const WireObject& body) {
  return {body.String("Username"), body.String("Password"), body.String("Email")};
}

namespace {

// No Keys asks for every key, as an empty list does.
std::vector<std::string> KeysOf(const WireObject& body) {
  return body.Strings("Keys").value_or(std::vector<std::string>{});
}

}  // namespace

GetTitleDataRequest ReadGetTitleData(const WireObject& body) {
  return {KeysOf(body)};
}

GetUserDataRequest ReadGetUserData(const WireObject& body) {
  return {body.String("PlayFabId"), KeysOf(body)};
}

UpdateUserDataRequest ReadUpdateUserData(const WireObject& body) {
  UpdateUserDataRequest request;
  // A body without Data leaves the map empty, and the request can still carry KeysToRemove and
  // Permission.
  if (const nlohmann::json* data = body.Member("Data")) {
    if (!data->is_object()) {
      body.Fail("Data", "must be an object of strings");
    }
    for (const auto& [key, value] : data->items()) {
      // {"a":"1","b":null} gives two entries, "a" with the text "1" and "b" with no value; a key
      // that is not sent has no entry at all.
      if (value.is_null()) {
        request.Data[key] = std::nullopt;  // a null value removes the key
      } else if (value.is_string()) {
        request.Data[key] = value.get<std::string>();
      } else {
        // Numbers, booleans and nested values are not turned into text: one of them refuses the
        // whole request, including the keys already read.
        body.Fail("Data", "must be an object of strings");
      }
    }
  }
  request.KeysToRemove = body.Strings("KeysToRemove").value_or(std::vector<std::string>{});
  request.Permission = body.String("Permission");
  return request;
}

// A missing Amount is passed on as 0, and no range is checked here.
AddUserVirtualCurrencyRequest ReadAddUserVirtualCurrency(const WireObject& body) {
  return {body.String("VirtualCurrency"), body.Int("Amount").value_or(0)};
}

SubtractUserVirtualCurrencyRequest ReadSubtractUserVirtualCurrency(const WireObject& body) {
  return {body.String("VirtualCurrency"), body.Int("Amount").value_or(0)};
}

UpdatePlayerStatisticsRequest ReadUpdatePlayerStatistics(const WireObject& body) {
  UpdatePlayerStatisticsRequest request;
  const nlohmann::json* statistics = body.Member("Statistics");
  if (statistics == nullptr) {
    return request;
  }
  if (!statistics->is_array()) {
    body.Fail("Statistics", "must be an array");
  }
  for (std::size_t i = 0; i < statistics->size(); ++i) {
    // The index becomes part of the path, so an error in the third element names "Statistics[2]"
    // and not just the member.
    const WireObject update((*statistics)[i], body.PathOf("Statistics[" + std::to_string(i) + "]"));
    // A Version is accepted and not checked: a post always goes to the current version.
    update.Int("Version");
    // The 0 for a missing Value only fills the place until the check below refuses the request; it
    // must not pass for a posted score of 0.
    request.Statistics.push_back({update.String("StatisticName"), update.Int("Value").value_or(0)});
    if (!update.Member("Value")) {
      update.Fail("Value", "is required");
    }
  }
  return request;
}

GetLeaderboardAroundPlayerRequest ReadGetLeaderboardAroundPlayer(const WireObject& body) {
  return {body.String("StatisticName"), body.Int("MaxResultsCount"), body.String("PlayFabId")};
}

// A missing StartPosition means 0, while MaxResultsCount stays unset, so the service can tell no
// limit sent from a number.
GetLeaderboardRequest ReadGetLeaderboard(const WireObject& body) {
  return {body.String("StatisticName"), body.Int("StartPosition").value_or(0),
          body.Int("MaxResultsCount")};
}

UpdateUserTitleDisplayNameRequest ReadUpdateUserTitleDisplayName(const WireObject& body) {
  return {body.String("DisplayName")};
}

}  // namespace torchward::wire
