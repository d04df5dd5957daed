// The two sides of the wire agree: what the game's HTTP client writes of a request the server
// reads back whole, and what the server writes of a result the client reads back as the game
// uses it. Each game operation has one sample of each, with every member it carries set to
// something other than its default, so that a member written under one name and read under
// another comes back empty.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "backend/client_api_operations.h"
#include "backend/wire_json.h"
#include "backend/wire_requests.h"
#include "backend/wire_results.h"

namespace torchward {
namespace {

// What the client sends: the title id is left out, as the client adds its own.
template <class Operation>
typename Operation::Request SampleRequest();
// What the game reads: the members only the server's other callers read are left as they are.
template <class Operation>
typename Operation::Result SampleResult();

template <>
LoginWithAndroidDeviceIDRequest SampleRequest<operation::LoginWithAndroidDeviceID>() {
  return {"device-7", false};
}
template <>
LoginResult SampleResult<operation::LoginWithAndroidDeviceID>() {
  return {"PLAYER-1", "TICKET-1", true};
}

template <>
LoginWithPlayFabRequest SampleRequest<operation::LoginWithPlayFab>() {
  return {"Hero_1", "secret words"};
}
template <>
LoginResult SampleResult<operation::LoginWithPlayFab>() {
  return {"PLAYER-2", "TICKET-2", false};
}

template <>
SendAccountRecoveryEmailRequest SampleRequest<operation::SendAccountRecoveryEmail>() {
  return {"hero@example.com"};
}
template <>
SendAccountRecoveryEmailResult SampleResult<operation::SendAccountRecoveryEmail>() {
  return {};
}

template <>
AddUsernamePasswordRequest SampleRequest<operation::AddUsernamePassword>() {
  return {"Hero_1", "secret words", "hero@example.com"};
}
template <>
AddUsernamePasswordResult SampleResult<operation::AddUsernamePassword>() {
  return {"Hero_1"};
}

template <>
GetTitleDataRequest SampleRequest<operation::GetTitleData>() {
  return {{"Prizes", "Calendar"}};
}
template <>
GetTitleDataResult SampleResult<operation::GetTitleData>() {
  return {{{"Prizes", "[1,2,3]"}, {"Calendar", "{}"}}};
}

template <>
GetUserDataRequest SampleRequest<operation::GetUserData>() {
  return {"PLAYER-3", {"UserData"}};
}
template <>
GetUserDataResult SampleResult<operation::GetUserData>() {
  GetUserDataResult result;
  result.Data["UserData"].Value = "AAEAAAD/////";
  result.Data["Empty"].Value = "";
  result.DataVersion = 12;
  return result;
}

template <>
UpdateUserDataRequest SampleRequest<operation::UpdateUserData>() {
  return {{{"UserData", "AAEAAAD/////"}, {"Gone", std::nullopt}}, {"Older"}, "Public"};
}
template <>
UpdateUserDataResult SampleResult<operation::UpdateUserData>() {
  return {13};
}

template <>
GetUserInventoryRequest SampleRequest<operation::GetUserInventory>() {
  return {};
}
template <>
GetUserInventoryResult SampleResult<operation::GetUserInventory>() {
  return {{{"GM", 120}, {"DV", -1}}};
}

template <>
AddUserVirtualCurrencyRequest SampleRequest<operation::AddUserVirtualCurrency>() {
  return {"GM", 25};
}
template <>
ModifyUserVirtualCurrencyResult SampleResult<operation::AddUserVirtualCurrency>() {
  return {"PLAYER-4", "GM", 25, 145};
}

template <>
SubtractUserVirtualCurrencyRequest SampleRequest<operation::SubtractUserVirtualCurrency>() {
  return {"DV", 1};
}
template <>
ModifyUserVirtualCurrencyResult SampleResult<operation::SubtractUserVirtualCurrency>() {
  return {"PLAYER-4", "DV", -1, 2};
}

template <>
UpdatePlayerStatisticsRequest SampleRequest<operation::UpdatePlayerStatistics>() {
  return {{{"RecordCoins", 1200}, {"WeeklyCoins", -3}}};
}
template <>
UpdatePlayerStatisticsResult SampleResult<operation::UpdatePlayerStatistics>() {
  return {};
}

template <>
GetLeaderboardAroundPlayerRequest SampleRequest<operation::GetLeaderboardAroundPlayer>() {
  return {"WeeklyCoins", 25, "PLAYER-5"};
}
template <>
GetLeaderboardAroundPlayerResult SampleResult<operation::GetLeaderboardAroundPlayer>() {
  GetLeaderboardAroundPlayerResult result;
  result.Leaderboard = {{"PLAYER-5", "Hero", 300, 0}, {"PLAYER-6", std::nullopt, 200, 1}};
  return result;
}

template <>
UpdateUserTitleDisplayNameRequest SampleRequest<operation::UpdateUserTitleDisplayName>() {
  return {"Hero of the Torch"};
}
template <>
UpdateUserTitleDisplayNameResult SampleResult<operation::UpdateUserTitleDisplayName>() {
  return {"Hero of the Torch"};
}

template <class Operation>
void ExpectRequestReadBack() {
  SCOPED_TRACE(std::string(Operation::kName));
  const auto sent = SampleRequest<Operation>();
  const nlohmann::json body = wire::Write(sent);
  EXPECT_TRUE(wire::Read<typename Operation::Request>(WireObject(body, "")) == sent) << body.dump();
}

template <class Operation>
void ExpectResultReadBack() {
  SCOPED_TRACE(std::string(Operation::kName));
  const auto answered = SampleResult<Operation>();
  const nlohmann::json data = wire::Write(answered);
  typename Operation::Result read;
  wire::Read(data, read);
  EXPECT_TRUE(read == answered) << data.dump();
}

TEST(WireRoundTrip, EveryRequestTheGameWritesTheServerReadsBackWhole) {
#define TORCHWARD_EXPECT_REQUEST(name, request, result, access) \
  ExpectRequestReadBack<operation::name>();
  TORCHWARD_GAME_OPERATIONS(TORCHWARD_EXPECT_REQUEST)
#undef TORCHWARD_EXPECT_REQUEST
}

TEST(WireRoundTrip, EveryResultTheServerWritesTheGameReadsBackAsItUsesIt) {
#define TORCHWARD_EXPECT_RESULT(name, request, result, access) \
  ExpectResultReadBack<operation::name>();
  TORCHWARD_GAME_OPERATIONS(TORCHWARD_EXPECT_RESULT)
#undef TORCHWARD_EXPECT_RESULT
}

// A request the game leaves at its defaults reaches the server with the game's defaults, not
// with the server's own for a member left out.
TEST(WireRoundTrip, DefaultRequestsReadBackAsTheirDefaults) {
  EXPECT_TRUE(wire::Read<GetTitleDataRequest>(WireObject(wire::Write(GetTitleDataRequest{}), ""))
                  .Keys.empty());
  const auto board = wire::Read<GetLeaderboardAroundPlayerRequest>(
      WireObject(wire::Write(GetLeaderboardAroundPlayerRequest{}), ""));
  EXPECT_EQ(board.MaxResultsCount, 100);
  EXPECT_TRUE(board.PlayFabId.empty());
  const auto login = wire::Read<LoginWithAndroidDeviceIDRequest>(
      WireObject(wire::Write(LoginWithAndroidDeviceIDRequest{"device-8"}), ""));
  EXPECT_TRUE(login.CreateAccount);
}

}  // namespace
}  // namespace torchward
