#include "services/http_client_api.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "services/http_client_api_fixture.h"

namespace torchward::http_test {
namespace {

using nlohmann::json;

// Both login operations get this same answer. The second login in the table below therefore leaves
// the ticket at T-1, and one expected header value serves all signed calls.
constexpr const char* kLoginSuccess =
    R"({"code":200,"status":"OK","data":{"PlayFabId":"P-7","SessionTicket":"T-1",)"
    R"("NewlyCreated":true}})";

TEST_F(HttpClientApiTest, EveryOperationPostsItsEnvelopeAndSignsWithTheLoginTicket) {
  server.Answer("LoginWithPlayFab", 200, kLoginSuccess);
  server.Answer("LoginWithAndroidDeviceID", 200, kLoginSuccess);
  HttpClientApi api(queue, Options());
  EXPECT_FALSE(api.IsClientLoggedIn());

  Outcome<UpdateUserDataResult> beforeLogin;
  auto [r0, e0] = Record(beforeLogin);
  api.UpdateUserData({{{"A", "1"}}}, r0, e0);
  ASSERT_TRUE(Answered(beforeLogin));

  Outcome<LoginResult> login;
  auto [r1, e1] = Record(login);
  api.LoginWithPlayFab({"hero_1", "secret!"}, r1, e1);
  ASSERT_TRUE(Answered(login));
  ASSERT_EQ(login.results, 1);
  EXPECT_EQ(login.result->PlayFabId, "P-7");
  EXPECT_EQ(login.result->SessionTicket, "T-1");
  EXPECT_TRUE(login.result->NewlyCreated);
  EXPECT_TRUE(api.IsClientLoggedIn());

  struct Case {
    std::string operation;
    std::function<void()> call;
    json body;
  };
  const auto ignore = [](const PlayFabError&) {};
  const std::vector<Case> cases = {
      {"LoginWithAndroidDeviceID",
       [&] {
         api.LoginWithAndroidDeviceID(
             {"dev-42", true}, [](const LoginResult&) {}, ignore);
       },
       {{"TitleId", "TITLE"}, {"AndroidDeviceId", "dev-42"}, {"CreateAccount", true}}},
      {"GetTitleData",
       [&] {
         api.GetTitleData(
             {{"News"}}, [](const GetTitleDataResult&) {}, ignore);
       },
       {{"Keys", {"News"}}}},
      {"GetUserData",
       [&] {
         api.GetUserData(
             {"P-9", {"Save"}}, [](const GetUserDataResult&) {}, ignore);
       },
       {{"PlayFabId", "P-9"}, {"Keys", {"Save"}}}},
      {"GetUserData",
       [&] {
         api.GetUserData(
             {}, [](const GetUserDataResult&) {}, ignore);
       },
       json::object()},
      {"UpdateUserData",
       [&] {
         api.UpdateUserData(
             {{{"Save", "abc"}, {"Old", std::nullopt}}}, [](const UpdateUserDataResult&) {},
             ignore);
       },
       {{"Data", {{"Save", "abc"}, {"Old", nullptr}}}}},
      {"UpdatePlayerStatistics",
       [&] {
         api.UpdatePlayerStatistics(
             {{{"WeeklyCoins", 12}, {"RookieScore", -3}}},
             [](const UpdatePlayerStatisticsResult&) {}, ignore);
       },
       {{"Statistics",
         {{{"StatisticName", "WeeklyCoins"}, {"Value", 12}},
          {{"StatisticName", "RookieScore"}, {"Value", -3}}}}}},
      {"SubtractUserVirtualCurrency",
       [&] {
         api.SubtractUserVirtualCurrency(
             {"GM", 30}, [](const ModifyUserVirtualCurrencyResult&) {}, ignore);
       },
       {{"VirtualCurrency", "GM"}, {"Amount", 30}}},
      {"AddUserVirtualCurrency",
       [&] {
         api.AddUserVirtualCurrency(
             {"DV", 1}, [](const ModifyUserVirtualCurrencyResult&) {}, ignore);
       },
       {{"VirtualCurrency", "DV"}, {"Amount", 1}}},
      {"GetUserInventory",
       [&] {
         api.GetUserInventory(
             {}, [](const GetUserInventoryResult&) {}, ignore);
       },
       json::object()},
      {"AddUsernamePassword",
       [&] {
         api.AddUsernamePassword(
             {"hero_1", "secret!", "hero@example.org"}, [](const AddUsernamePasswordResult&) {},
             ignore);
       },
       {{"Username", "hero_1"}, {"Password", "secret!"}, {"Email", "hero@example.org"}}},
      {"SendAccountRecoveryEmail",
       [&] {
         api.SendAccountRecoveryEmail(
             {"hero@example.org"}, [](const SendAccountRecoveryEmailResult&) {}, ignore);
       },
       {{"TitleId", "TITLE"}, {"Email", "hero@example.org"}}},
      {"UpdateUserTitleDisplayName",
       [&] {
         api.UpdateUserTitleDisplayName(
             {"Torchbearer"}, [](const UpdateUserTitleDisplayNameResult&) {}, ignore);
       },
       {{"DisplayName", "Torchbearer"}}},
      {"GetLeaderboardAroundPlayer",
       [&] {
         api.GetLeaderboardAroundPlayer(
             {"RookieScore", 100}, [](const GetLeaderboardAroundPlayerResult&) {}, ignore);
       },
       {{"StatisticName", "RookieScore"}, {"MaxResultsCount", 100}}},
  };
  for (const Case& c : cases) {
    c.call();
  }
  ASSERT_TRUE(server.WaitForRequests(2 + cases.size()));
  const std::vector<ReceivedRequest> received = server.Received();

  EXPECT_EQ(received[0].path, "/Client/UpdateUserData");
  EXPECT_FALSE(received[0].Header("X-Authorization")) << "no ticket before a login";
  EXPECT_EQ(received[1].path, "/Client/LoginWithPlayFab");
  EXPECT_EQ(json::parse(received[1].body),
            json({{"TitleId", "TITLE"}, {"Username", "hero_1"}, {"Password", "secret!"}}));
  EXPECT_FALSE(received[1].Header("X-Authorization"));

  for (std::size_t i = 0; i < cases.size(); ++i) {
    const ReceivedRequest& request = received[i + 2];
    const Case& c = cases[i];
    SCOPED_TRACE(c.operation);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/Client/" + c.operation);
    EXPECT_EQ(request.Header("Content-Type"), "application/json");
    EXPECT_TRUE(request.Header("X-PlayFabSDK"));
    EXPECT_EQ(json::parse(request.body), c.body);
    const bool needsNoTicket =
        c.operation.rfind("Login", 0) == 0 || c.operation == "SendAccountRecoveryEmail";
    EXPECT_EQ(request.Header("X-Authorization"),
              needsNoTicket ? std::nullopt : std::optional<std::string>("T-1"));
  }
}

TEST_F(HttpClientApiTest, SuccessEnvelopesBecomeResults) {
  server.Answer("GetUserInventory", 200,
                R"({"code":200,"status":"OK","data":{"Inventory":[],)"
                R"("VirtualCurrency":{"GM":25,"DV":3},"VirtualCurrencyRechargeTimes":{}}})");
  server.Answer(
      "GetUserData", 200,
      R"({"code":200,"status":"OK","data":{"DataVersion":4,"Data":{"Save":)"
      R"({"Value":"xyz","LastUpdated":"2026-05-01T12:00:00.000Z","Permission":"Private"}}}})");
  server.Answer("GetTitleData", 200, R"({"code":200,"status":"OK","data":{"Data":{"News":"hi"}}})");
  server.Answer("SubtractUserVirtualCurrency", 200,
                R"({"code":200,"status":"OK","data":{"PlayFabId":"P-7","VirtualCurrency":"GM",)"
                R"("BalanceChange":-30,"Balance":70}})");
  server.Answer("GetLeaderboardAroundPlayer", 200,
                R"({"code":200,"status":"OK","data":{"Version":0,"Leaderboard":[)"
                R"({"PlayFabId":"A","DisplayName":"Ana","StatValue":90,"Position":0},)"
                R"({"PlayFabId":"B","StatValue":40,"Position":1}]}})");
  HttpClientApi api(queue, Options());

  Outcome<GetUserInventoryResult> inventory;
  Outcome<GetUserDataResult> userData;
  Outcome<GetTitleDataResult> titleData;
  Outcome<ModifyUserVirtualCurrencyResult> spent;
  auto [r1, e1] = Record(inventory);
  auto [r2, e2] = Record(userData);
  auto [r3, e3] = Record(titleData);
  auto [r4, e4] = Record(spent);
  api.GetUserInventory({}, r1, e1);
  api.GetUserData({}, r2, e2);
  api.GetTitleData({}, r3, e3);
  api.SubtractUserVirtualCurrency({"GM", 30}, r4, e4);
  Outcome<GetLeaderboardAroundPlayerResult> board;
  auto [r5, e5] = Record(board);
  api.GetLeaderboardAroundPlayer({"RookieScore", 100}, r5, e5);
  ASSERT_TRUE(Answered(inventory) && Answered(userData) && Answered(titleData) && Answered(spent) &&
              Answered(board));

  ASSERT_EQ(inventory.results, 1);
  EXPECT_EQ(inventory.result->VirtualCurrency,
            (std::map<std::string, std::int32_t>{{"DV", 3}, {"GM", 25}}));
  ASSERT_EQ(userData.results, 1);
  EXPECT_EQ(userData.result->DataVersion, 4U);
  ASSERT_EQ(userData.result->Data.count("Save"), 1U);
  EXPECT_EQ(userData.result->Data.at("Save").Value, "xyz");
  ASSERT_EQ(titleData.results, 1);
  EXPECT_EQ(titleData.result->Data, (std::map<std::string, std::string>{{"News", "hi"}}));
  ASSERT_EQ(spent.results, 1);
  EXPECT_EQ(spent.result->VirtualCurrency, "GM");
  EXPECT_EQ(spent.result->BalanceChange, -30);
  EXPECT_EQ(spent.result->Balance, 70);
  ASSERT_EQ(board.results, 1);
  ASSERT_EQ(board.result->Leaderboard.size(), 2U);
  EXPECT_EQ(board.result->Leaderboard[0].DisplayName, "Ana");
  EXPECT_EQ(board.result->Leaderboard[0].StatValue, 90);
  EXPECT_EQ(board.result->Leaderboard[1].Position, 1);
  EXPECT_FALSE(board.result->Leaderboard[1].DisplayName) << "a player who never chose a name";

  const std::vector<ReceivedRequest> received = server.Received();
  ASSERT_EQ(received.size(), 5U);
  for (const ReceivedRequest& request : received) {
    EXPECT_EQ(request.remotePort, received[0].remotePort) << "one kept-alive connection";
  }
}

TEST_F(HttpClientApiTest, FailedAnswersBecomeOneErrorWithACode) {
  // The status and body are what the server sends; the fields from httpCode on are what the client
  // should report. The two codes are separate because they can differ.
  struct Case {
    const char* what;
    int status;
    std::string body;
    std::string contentType;
    int httpCode;
    std::string error;
    int errorCode;
    std::string messagePart;
  };
  // An error envelope decides over the HTTP status: a 200 carrying code 401 is reported as 401.
  // Without an envelope, a failing status such as 503 becomes HttpFailure, even if the body is
  // JSON. A 200 that cannot be read as a success becomes InvalidResponse, as when Balance holds
  // the text lots.
  const std::vector<Case> cases = {
      {"error envelope", 400,
       R"({"code":400,"status":"BadRequest","error":"AccountNotFound","errorCode":1001,)"
       R"("errorMessage":"User not found","errorDetails":{"Field":["message"]}})",
       "application/json", 400, "AccountNotFound", 1001, "User not found"},
      {"error reported as success", 200,
       R"({"code":401,"status":"Unauthorized","error":"NotAuthenticated","errorCode":1074,)"
       R"("errorMessage":"Missing ticket"})",
       "application/json", 401, "NotAuthenticated", 1074, "Missing ticket"},
      {"HTTP 500 page", 500, "<html>Internal Server Error</html>", "text/html", 500, "HttpFailure",
       kErrorHttpFailure, "HTTP 500"},
      {"HTTP 503 with JSON that is no envelope", 503, R"({"message":"busy"})", "application/json",
       503, "HttpFailure", kErrorHttpFailure, "HTTP 503"},
      {"body not JSON", 200, "hello", "text/plain", 200, "InvalidResponse", kErrorInvalidResponse,
       "not a JSON object"},
      {"JSON array", 200, "[1,2]", "application/json", 200, "InvalidResponse",
       kErrorInvalidResponse, "not a JSON object"},
      {"no data", 200, R"({"code":200,"status":"OK"})", "application/json", 200, "InvalidResponse",
       kErrorInvalidResponse, "no success envelope"},
      {"data of the wrong shape", 200,
       R"({"code":200,"status":"OK","data":{"VirtualCurrency":"GM","Balance":"lots"}})",
       "application/json", 200, "InvalidResponse", kErrorInvalidResponse, "malformed"},
  };
  // One client serves all the cases, so a bad answer must also leave it able to make the next
  // call.
  HttpClientApi api(queue, Options());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Replaces the previous case's answer. This is sound because each call is waited for before
    // the loop goes on.
    server.Answer("AddUserVirtualCurrency", c.status, c.body, c.contentType);
    Outcome<ModifyUserVirtualCurrencyResult> outcome;
    auto [onResult, onError] = Record(outcome);
    api.AddUserVirtualCurrency({"GM", 5}, onResult, onError);
    ASSERT_TRUE(Answered(outcome));
    EXPECT_EQ(outcome.results, 0);
    // The error is dereferenced below, so the test has to stop here if none came.
    ASSERT_EQ(outcome.errors, 1);
    EXPECT_EQ(outcome.error->HttpCode, c.httpCode);
    EXPECT_EQ(outcome.error->Error, c.error);
    EXPECT_EQ(outcome.error->ErrorCode, c.errorCode);
    // Looks for a part of the message, which leaves the rest of the wording free to change.
    EXPECT_NE(outcome.error->ErrorMessage.find(c.messagePart), std::string::npos)
        << outcome.error->ErrorMessage;
    EXPECT_NE(outcome.error->GenerateErrorReport().find(c.error), std::string::npos);
  }
}

TEST_F(HttpClientApiTest, ALoginWithoutATicketFailsAndLeavesTheClientSignedOut) {
  // The envelope itself is a valid success, but its data has no SessionTicket. Later calls could
  // not be signed, so the client must turn it into an error.
  server.Answer("LoginWithAndroidDeviceID", 200,
                R"({"code":200,"status":"OK","data":{"PlayFabId":"P-7"}})");
  HttpClientApi api(queue, Options());
  Outcome<LoginResult> login;
  auto [onResult, onError] = Record(login);
  api.LoginWithAndroidDeviceID({"dev", true}, onResult, onError);
  ASSERT_TRUE(Answered(login));
  EXPECT_EQ(login.errors, 1);
  EXPECT_EQ(login.error->ErrorCode, kErrorInvalidResponse);
  // The failed login must not leave the client half signed in with just a player id.
  EXPECT_FALSE(api.IsClientLoggedIn());
}

}  // namespace
}  // namespace torchward::http_test
