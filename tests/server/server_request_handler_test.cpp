// The request handler as a client meets it, without HTTP: each operation's envelope, the
// validation codes of the wire, the ticket check and its player, the body limit, the rate
// limits on a clock the test moves, and bodies no client should send.
#include "server/server_request_handler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "server/server_test_fixture.h"

namespace torchward::testing {
namespace {

using nlohmann::json;

// Every operation that needs a ticket, with a body it would otherwise accept.
const std::vector<std::pair<std::string, std::string>> kTicketedCalls = {
    {"GetTitleData", "{}"},
    {"GetUserInventory", "{}"},
    {"GetUserData", "{}"},
    {"UpdateUserData", R"({"Data":{"A":"1"}})"},
    {"AddUserVirtualCurrency", R"({"VirtualCurrency":"GM","Amount":5})"},
    {"SubtractUserVirtualCurrency", R"({"VirtualCurrency":"GM","Amount":5})"},
    {"AddUsernamePassword", R"({"Username":"hero","Password":"secret1","Email":"h@x.org"})"},
    {"UpdateUserTitleDisplayName", R"({"DisplayName":"Hero"})"},
    {"UpdatePlayerStatistics", R"({"Statistics":[{"StatisticName":"RookieScore","Value":3}]})"},
    {"GetLeaderboardAroundPlayer", R"({"StatisticName":"RookieScore"})"},
};

// Two failures are told apart: no ticket at all gives 1074, and a ticket nobody was given gives
// 1100. Both are HTTP 401.
TEST_F(ServerHandlerTest,
       EveryTicketedCallWithoutATicketIsNotAuthenticatedAndWithAWrongOneInvalid) {
  for (const auto& [operation, body] : kTicketedCalls) {
    SCOPED_TRACE(operation);
    // The bodies in the table are acceptable ones, so the refusal can come from the ticket alone.
    const ServerResponse none = Call(operation, body);
    EXPECT_EQ(none.Status, 401);
    EXPECT_EQ(Member(Envelope(none), "/errorCode"), 1074);
    EXPECT_EQ(Member(Envelope(none), "/error"), "NotAuthenticated");
    EXPECT_EQ(Member(Envelope(none), "/status"), "Unauthorized");
    // Sixty-four hex digits have the form of a real ticket, so it is not refused for its length or
    // its characters but because it was never issued.
    const ServerResponse wrong = Call(operation, body, std::string(64, 'a'));
    EXPECT_EQ(wrong.Status, 401);
    EXPECT_EQ(Member(Envelope(wrong), "/errorCode"), 1100);
  }
}

// The rows run in table order on one new player, and the order matters: 5 GM are added before 5
// are subtracted, which keeps the balance from going below zero.
TEST_F(ServerHandlerTest, EveryTicketedCallSucceedsWithATicketInTheSuccessEnvelope) {
  // Login gives the player id and the ticket as a pair; most tests here need just the second.
  const std::string ticket = Login("device-a").second;
  for (const auto& [operation, body] : kTicketedCalls) {
    SCOPED_TRACE(operation);
    const ServerResponse answer = Call(operation, body, ticket);
    EXPECT_EQ(answer.Status, 200) << answer.Body;
    const json envelope = Envelope(answer);
    EXPECT_EQ(Member(envelope, "/code"), 200);
    EXPECT_EQ(Member(envelope, "/status"), "OK");
    EXPECT_TRUE(Member(envelope, "/data").is_object());
  }
}

TEST_F(ServerHandlerTest, AnExpiredTicketIsInvalid) {
  const std::string ticket = Login("device-a").second;
  // The clock belongs to the test, so no time has to pass. At exactly 24 hours the ticket is
  // already refused, with the same code as one that was never issued.
  clock.now += std::chrono::hours(24);
  const ServerResponse answer = Call("GetTitleData", "{}", ticket);
  EXPECT_EQ(answer.Status, 401);
  EXPECT_EQ(Member(Envelope(answer), "/errorCode"), 1100);
}

TEST_F(ServerHandlerTest, TheLoginAnswersEveryMemberTheSdksRead) {
  // InfoRequestParameters is sent along because clients include it; the login has to accept it and
  // still give its usual answer.
  const ServerResponse answer = Call(
      "LoginWithAndroidDeviceID", R"({"TitleId":"TWTEST","AndroidDeviceId":"d","CreateAccount":true,
      "InfoRequestParameters":{"GetUserAccountInfo":true}})");
  ASSERT_EQ(answer.Status, 200) << answer.Body;
  const json data = Member(Envelope(answer), "/data");
  EXPECT_TRUE(MemberAs<bool>(data, "/NewlyCreated"));
  EXPECT_EQ(MemberAs<std::string>(data, "/SessionTicket").size(), 64u);  // 256 random bits in hex
  // A new account has no earlier login, so the member is left out instead of being sent as null.
  EXPECT_FALSE(data.contains("LastLoginTime"));
  EXPECT_EQ(Member(data, "/EntityToken/Entity/Type"), "title_player_account");
  // The entity is the player itself: both places must carry the same id.
  EXPECT_EQ(Member(data, "/EntityToken/Entity/Id"), Member(data, "/PlayFabId"));
  // The exact text can be expected because the handler takes the time from the clock the fixture
  // sets, not from the system.
  EXPECT_EQ(Member(data, "/EntityToken/TokenExpiration"), "2026-05-07T12:00:00.000Z");
}

// One row of the table below: a request, and the status and code it must be refused with. A row
// that expects errorDetails names the member by its path in the body, with array entries counted
// from zero.
struct Refusal {
  const char* operation;
  const char* body;
  int status;
  int errorCode;
  const char* detailedField;  // the errorDetails member, or null for none
};

// Requests of a signed-in player (or a login) that the wire refuses, with the code it names.
const Refusal kRefusals[] = {
    {"LoginWithAndroidDeviceID", R"({"AndroidDeviceId":"d","CreateAccount":true})", 400, 1000,
     nullptr},
    {"LoginWithAndroidDeviceID", R"({"TitleId":"OTHER","AndroidDeviceId":"d"})", 400, 1004,
     nullptr},
    {"LoginWithAndroidDeviceID",
     R"({"TitleId":"TWTEST","AndroidDeviceId":"new","CreateAccount":false})", 400, 1001, nullptr},
    {"LoginWithAndroidDeviceID", R"({"TitleId":"TWTEST","AndroidDeviceId":7})", 400, 1000,
     "AndroidDeviceId"},
    {"LoginWithAndroidDeviceID",
     R"({"TitleId":"TWTEST","AndroidDeviceId":"d","CreateAccount":"yes"})", 400, 1000,
     "CreateAccount"},
    {"LoginWithPlayFab", R"({"TitleId":"TWTEST","Username":"nobody","Password":"secret1"})", 400,
     1001, nullptr},
    {"SendAccountRecoveryEmail", R"({"TitleId":"TWTEST","Email":"not-an-address"})", 400, 1005,
     nullptr},
    {"AddUsernamePassword", R"({"Username":"ab","Password":"secret1","Email":"a@b.org"})", 400,
     1007, nullptr},
    {"AddUsernamePassword", R"({"Username":"has space","Password":"secret1","Email":"a@b.org"})",
     400, 1007, nullptr},
    {"AddUsernamePassword", R"({"Username":"hero","Password":"short","Email":"a@b.org"})", 400,
     1008, nullptr},
    {"AddUsernamePassword", R"({"Username":"hero","Password":"secret1","Email":"a.b.org"})", 400,
     1005, nullptr},
    {"UpdateUserTitleDisplayName", R"({"DisplayName":"ab"})", 400, 1000, "DisplayName"},
    {"UpdateUserTitleDisplayName", R"({"DisplayName":"abcdefghijklmnopqrstuvwxyz"})", 400, 1000,
     "DisplayName"},
    {"UpdateUserData", R"({"Data":{"1":"","2":"","3":"","4":"","5":"","6":"","7":"","8":"","9":"",
     "10":"","11":""}})",
     400, 1147, nullptr},
    {"UpdateUserData", R"({"Data":{"A":5}})", 400, 1000, "Data"},
    {"UpdateUserData", R"({"Data":{"A":"1"},"Permission":"Secret"})", 400, 1000, nullptr},
    {"AddUserVirtualCurrency", R"({"VirtualCurrency":"XX","Amount":1})", 400, 1051, nullptr},
    {"AddUserVirtualCurrency", R"({"VirtualCurrency":"GM","Amount":0})", 400, 1000, nullptr},
    {"AddUserVirtualCurrency", R"({"VirtualCurrency":"GM","Amount":-3})", 400, 1000, nullptr},
    {"AddUserVirtualCurrency", R"({"VirtualCurrency":"GM","Amount":2147483648})", 400, 1000,
     "Amount"},
    {"AddUserVirtualCurrency", R"({"VirtualCurrency":"GM","Amount":1e300})", 400, 1000, "Amount"},
    {"AddUserVirtualCurrency", R"({"VirtualCurrency":"GM","Amount":1.5})", 400, 1000, "Amount"},
    {"SubtractUserVirtualCurrency", R"({"VirtualCurrency":"GM","Amount":"5"})", 400, 1000,
     "Amount"},
    {"UpdatePlayerStatistics", R"({"Statistics":[]})", 400, 1000, nullptr},
    {"UpdatePlayerStatistics", R"({"Statistics":[{"StatisticName":"X"}]})", 400, 1000,
     "Statistics[0].Value"},
    {"UpdatePlayerStatistics", R"({"Statistics":{"StatisticName":"X","Value":1}})", 400, 1000,
     "Statistics"},
    {"UpdatePlayerStatistics", R"({"Statistics":[{"StatisticName":"X","Value":1},7]})", 400, 1000,
     "Statistics[1]"},
    {"GetLeaderboardAroundPlayer", R"({"StatisticName":"RookieScore","MaxResultsCount":0})", 400,
     1000, nullptr},
    {"GetLeaderboardAroundPlayer", R"({"MaxResultsCount":5})", 400, 1000, nullptr},
    {"GetLeaderboardAroundPlayer", R"({"StatisticName":"RookieScore","PlayFabId":"NOBODY"})", 400,
     1001, nullptr},
    {"GetUserData", R"({"Keys":"A"})", 400, 1000, "Keys"},
    {"GetUserData", R"({"PlayFabId":"NOBODY"})", 400, 1001, nullptr},
};

// The table holds values at or just past a limit. An Amount of 2147483648 is one more than a
// signed 32-bit integer can hold, the update with 11 keys exceeds the number allowed in one write,
// and a display name of 26 letters is too long where one of 2 is too short.
TEST_F(ServerHandlerTest, RefusedRequestsAnswerTheWiresCodeInTheErrorEnvelope) {
  const std::string ticket = Login("d").second;
  for (const Refusal& refusal : kRefusals) {
    SCOPED_TRACE(std::string(refusal.operation) + " " + refusal.body);
    // The ticket goes with every row, the logins included, so a refusal is never due to a missing
    // one.
    const ServerResponse answer = Call(refusal.operation, refusal.body, ticket);
    EXPECT_EQ(answer.Status, refusal.status) << answer.Body;
    const json envelope = Envelope(answer);
    EXPECT_EQ(Member(envelope, "/code"), refusal.status);
    // A fixed text is enough because all rows expect status 400. A row with another status would
    // need its own text here.
    EXPECT_EQ(Member(envelope, "/status"), "BadRequest");
    EXPECT_EQ(Member(envelope, "/errorCode"), refusal.errorCode);
    // Name and message only have to be strings, which leaves their wording free to change.
    EXPECT_TRUE(Member(envelope, "/error").is_string());
    EXPECT_TRUE(Member(envelope, "/errorMessage").is_string());
    // Null means that the row makes no demand on errorDetails; it does not assert that the member
    // is absent.
    if (refusal.detailedField) {
      EXPECT_TRUE(Member(envelope, "/errorDetails").contains(refusal.detailedField)) << answer.Body;
    }
  }
}

// Keys that is absent, null or empty means no filter. A list with names filters, and a name that
// does not exist is passed over: ["B","Z"] yields B alone, not an error.
TEST_F(ServerHandlerTest, AnEmptyKeysListReadsEveryKeyAndAListOnlyThoseNamed) {
  const std::string ticket = Login("d").second;
  // The cases below are reads, so this one write serves them all.
  ASSERT_EQ(Call("UpdateUserData", R"({"Data":{"A":"1","B":"2"}})", ticket).Status, 200);
  struct Case {
    const char* operation;
    const char* body;
    std::size_t entries;
  };
  const Case cases[] = {
      {"GetUserData", "{}", 2},
      {"GetUserData", R"({"Keys":[]})", 2},
      {"GetUserData", R"({"Keys":["B","Z"]})", 1},
      {"GetTitleData", R"({"Keys":[]})", 2},
      {"GetTitleData", R"({"Keys":["Problem"]})", 1},
      {"GetTitleData", R"({"Keys":null})", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.operation) + " " + c.body);
    const ServerResponse answer = Call(c.operation, c.body, ticket);
    // Stops at the first failed read, since an error envelope has no data to count.
    ASSERT_EQ(answer.Status, 200) << answer.Body;
    EXPECT_EQ(Member(Envelope(answer), "/data/Data").size(), c.entries) << answer.Body;
  }
}

TEST_F(ServerHandlerTest, AUserDataWriteOverThreeHundredThousandBytesIsTooLong) {
  const std::string ticket = Login("d").second;
  // The values add up to 150001 + 150000 = 300001 bytes, one over the limit, while neither is too
  // long alone; so it is the sum that counts. The whole body is still well under a mebibyte, which
  // keeps the 413 of the body limit out of play.
  const json body = {{"Data", {{"A", std::string(150001, 'x')}, {"B", std::string(150000, 'y')}}}};
  const ServerResponse answer = Call("UpdateUserData", body.dump(), ticket);
  EXPECT_EQ(answer.Status, 400);
  EXPECT_EQ(Member(Envelope(answer), "/errorCode"), 1146);
}

TEST_F(ServerHandlerTest, ATicketActsOnItsOwnPlayerOnly) {
  // Two players in one store: the hero owns the data, and the rival tries to reach it.
  const auto [heroId, heroTicket] = Login("hero");
  const auto [rivalId, rivalTicket] = Login("rival");
  // Written without a Permission, which leaves the key readable by its owner alone.
  ASSERT_EQ(Call("UpdateUserData", R"({"Data":{"Secret":"s"}})", heroTicket).Status, 200);
  ASSERT_EQ(
      Call("UpdateUserData", R"({"Data":{"Shown":"p"},"Permission":"Public"})", heroTicket).Status,
      200);
  // The rival reads only the hero's public key, and a PlayFabId in a write's body is ignored:
  // the write lands on the rival's own account.
  const json seen = Member(
      Envelope(Call("GetUserData", json{{"PlayFabId", heroId}}.dump(), rivalTicket)), "/data");
  // The private key is left out of the answer without an error, so the rival is not told that it
  // exists.
  EXPECT_EQ(Member(seen, "/Data").size(), 1u);
  EXPECT_EQ(Member(seen, "/Data/Shown/Value"), "p");
  ASSERT_EQ(Call("AddUserVirtualCurrency",
                 json{{"PlayFabId", heroId}, {"VirtualCurrency", "GM"}, {"Amount", 9}}.dump(),
                 rivalTicket)
                .Status,
            200);
  // The rival writes the same key name as the hero's private one, so a write that followed the
  // PlayFabId would overwrite it visibly.
  ASSERT_EQ(Call("UpdateUserData", json{{"PlayFabId", heroId}, {"Data", {{"Secret", "x"}}}}.dump(),
                 rivalTicket)
                .Status,
            200);
  const json heroWallet = Member(Envelope(Call("GetUserInventory", "{}", heroTicket)), "/data");
  const json rivalWallet = Member(Envelope(Call("GetUserInventory", "{}", rivalTicket)), "/data");
  // The 9 GM named the hero in the body but went to the holder of the ticket.
  EXPECT_EQ(Member(heroWallet, "/VirtualCurrency/GM"), 0);
  EXPECT_EQ(Member(rivalWallet, "/VirtualCurrency/GM"), 9);
  const json heroData = Member(Envelope(Call("GetUserData", "{}", heroTicket)), "/data");
  EXPECT_EQ(Member(heroData, "/Data/Secret/Value"), "s");
  // The hero's own two writes make version 2; the rival's write would have made it 3.
  EXPECT_EQ(Member(heroData, "/DataVersion"), 2);
}

TEST_F(ServerHandlerTest, GarbageBodiesGetTheInvalidParamsEnvelopeNeverAServerFailure) {
  const std::string ticket = Login("d").second;
  // The samples cover text that is not JSON, JSON that is no object, a truncated object, nesting
  // up to 100000 levels deep, a number beyond the range of a double, bytes that are not UTF-8 and
  // a NUL inside the text. The deep ones would exhaust the stack of a parser that recursed without
  // a bound.
  const std::vector<std::string> garbage = {
      "",
      "not json",
      "[1,2,3]",
      "42",
      "\"text\"",
      "null",
      "{\"Data\":",
      std::string(100000, '['),
      std::string(50000, '{') + std::string(50000, '}'),
      R"({"a":)" + std::string(20, '[') + std::string(20, ']') + "}",
      "{\"Amount\":1e400}",
      std::string("{\"Data\":{\"A\":\"\xff\xfe\"}}"),
      std::string("{\0}", 3),
  };
  for (const std::string& body : garbage) {
    // Two ticketed operations and a login, so the body is tried on both kinds of call.
    for (const char* operation : {"UpdateUserData", "AddUserVirtualCurrency", "LoginWithPlayFab"}) {
      // Cut to 40 characters, or a failure would print bodies of 100000.
      SCOPED_TRACE(std::string(operation) + " with " + body.substr(0, 40));
      const ServerResponse answer = Call(operation, body, ticket);
      // 400 puts the fault with the request; an exception that escaped the parsing would not give
      // this envelope.
      EXPECT_EQ(answer.Status, 400) << answer.Body;
      const json envelope = Envelope(answer);
      EXPECT_EQ(Member(envelope, "/errorCode"), 1000);
      EXPECT_EQ(Member(envelope, "/code"), 400);
    }
  }
}

TEST_F(ServerHandlerTest, AHugeIntegerIsOutOfRangeAndAStringWithInvalidUtf8StillAnswersJson) {
  const std::string ticket = Login("d").second;
  // Thirty digits are more than any 64-bit integer holds, so the number must be refused as out of
  // range and never wrapped or cut to some other value.
  const ServerResponse huge = Call(
      "UpdatePlayerStatistics",
      R"({"Statistics":[{"StatisticName":"X","Value":123456789012345678901234567890}]})", ticket);
  EXPECT_EQ(huge.Status, 400);
  const json details = Member(Envelope(huge), "/errorDetails");
  // There must be an entry before begin() is dereferenced.
  ASSERT_EQ(details.size(), 1u) << huge.Body;
  EXPECT_EQ(details.begin().key(), "Statistics[0].Value");
  // A display name of bytes that are not UTF-8 is refused or stored; either way the answer
  // must itself be JSON.
  const ServerResponse named = Call("UpdateUserTitleDisplayName",
                                    std::string("{\"DisplayName\":\"ab\xc3\x28xyz\"}"), ticket);
  // The byte c3 opens a two-byte UTF-8 sequence, but 28 cannot continue it. Writing such bytes
  // back into an envelope could make the JSON writer fail, so the answer is parsed again here and
  // its status is left open.
  EXPECT_TRUE(Envelope(named).is_object()) << named.Body;
}

TEST_F(ServerHandlerTest, AnUnknownOperationIsNotFound) {
  // Operation names are matched exactly: neither a different case nor a path with dots is turned
  // into a known one.
  for (const char* operation : {"", "DeleteEverything", "GetTitleData/../x", "gettitledata"}) {
    SCOPED_TRACE(operation);
    // No ticket is sent and the answer is still 404, not 401, so the name is looked up before the
    // ticket is checked.
    const ServerResponse answer = Call(operation, "{}");
    EXPECT_EQ(answer.Status, 404);
    EXPECT_EQ(Member(Envelope(answer), "/status"), "NotFound");
    EXPECT_EQ(Member(Envelope(answer), "/errorCode"), 1000);
  }
}

TEST_F(ServerHandlerTest, TheContentTypeMustBeJsonWithOrWithoutTheCharset) {
  struct Case {
    const char* contentType;
    int status;
  };
  // Case and the space after the semicolon do not matter, but a charset other than UTF-8 does. The
  // last row has no type at all.
  const Case cases[] = {{"application/json", 200},
                        {"application/json; charset=utf-8", 200},
                        {"Application/JSON;charset=UTF-8", 200},
                        {"text/plain", 400},
                        {"application/json; charset=latin1", 400},
                        {"", 400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contentType);
    // The request is put together by hand because the content type header is the very thing that
    // varies.
    ServerRequest request;
    request.Operation = "LoginWithAndroidDeviceID";
    // An empty type stands for a request without the header, not for a header with an empty value.
    if (*c.contentType) {
      // The name is in small letters here and capitalised in the ReportErrorAsSuccess test, so
      // headers have to be found in either spelling.
      request.Headers = {{"content-type", c.contentType}};
    }
    // With CreateAccount true the same body succeeds for a new device and for a known one, so the
    // rows can repeat it.
    request.Body = R"({"TitleId":"TWTEST","AndroidDeviceId":"d","CreateAccount":true})";
    const ServerResponse answer = handler.Handle(request);
    EXPECT_EQ(answer.Status, c.status) << answer.Body;
    if (c.status == 400) {
      EXPECT_EQ(Member(Envelope(answer), "/errorCode"), 1144);
    }
  }
}

TEST_F(ServerHandlerTest, ABodyOverOneMebibyteIsRefusedAndTheConnectionClosed) {
  const std::string ticket = Login("d").second;
  // The filler alone is exactly 1048576 bytes, and the JSON around it carries the body over the
  // limit.
  const std::string big = "{\"Data\":{\"A\":\"" + std::string(1 << 20, 'x') + "\"}}";
  const ServerResponse answer = Call("UpdateUserData", big, ticket);
  EXPECT_EQ(answer.Status, 413);
  // The handler has no connection of its own; it sets this flag for the transport to act on.
  EXPECT_TRUE(answer.CloseConnection);
  EXPECT_EQ(Member(Envelope(answer), "/errorCode"), 1000);
  EXPECT_EQ(Member(Envelope(answer), "/code"), 413);
  // Nothing of it was written.
  EXPECT_EQ(Member(Envelope(Call("GetUserData", "{}", ticket)), "/data/DataVersion"), 0);
}

TEST_F(ServerHandlerTest, ReportErrorAsSuccessAnswersHttp200WithTheRealCodeInTheBody) {
  ServerRequest request;
  request.Operation = "GetTitleData";
  // No ticket is sent, so the true outcome is a 401 that the header has to move out of the HTTP
  // status.
  request.Headers = {{"Content-Type", "application/json"}, {"X-ReportErrorAsSuccess", "true"}};
  request.Body = "{}";
  const ServerResponse answer = handler.Handle(request);
  EXPECT_EQ(answer.Status, 200);
  // The body keeps the code the status would have had, so the caller can still tell the failure.
  EXPECT_EQ(Member(Envelope(answer), "/code"), 401);
  EXPECT_EQ(Member(Envelope(answer), "/errorCode"), 1074);
}

TEST_F(ServerHandlerTest, OperationPathsIgnoreTheQueryAndNeedTheClientPrefix) {
  // The query is cut off, and what follows the prefix is the operation. Any other path gives the
  // empty string, which the handler answers as an unknown operation.
  EXPECT_EQ(ServerRequestHandler::OperationOfPath("/Client/GetTitleData?sdk=JavaScriptSDK-1"),
            "GetTitleData");
  EXPECT_EQ(ServerRequestHandler::OperationOfPath("/Client/GetTitleData"), "GetTitleData");
  EXPECT_EQ(ServerRequestHandler::OperationOfPath("/Server/GetTitleData"), "");
  EXPECT_EQ(ServerRequestHandler::OperationOfPath("/"), "");
}

// All threads act on the same player, so two additions that read the same old balance would lose
// one of them and show in the total.
TEST_F(ServerHandlerTest, CallsFromManyThreadsAtOnceTakeTurnsAndLoseNoMove) {
  const std::string ticket = Login("d").second;
  constexpr int kThreads = 8;
  constexpr int kMoves = 25;
  std::vector<std::thread> threads;
  // Threads count their failures here and the test checks the number after joining, so a failure
  // is reported once and not from inside a thread.
  std::atomic<int> failures{0};
  for (int t = 0; t < kThreads; ++t) {
    // The index is captured by value because the loop changes it while the threads run. The rest
    // is captured by reference and outlives them, since they are joined below.
    threads.emplace_back([&, t] {
      for (int i = 0; i < kMoves; ++i) {
        // The additions of a thread come from its own address, which spreads them over eight.
        const ServerResponse moved =
            Call("AddUserVirtualCurrency", R"({"VirtualCurrency":"GM","Amount":2})", ticket,
                 "10.0.2." + std::to_string(t));
        const ServerResponse read = Call("GetUserInventory", "{}", ticket);
        // The comparison adds 0 or 1, in one atomic step.
        failures += moved.Status != 200 || read.Status != 200;
      }
    });
  }
  // The balance is final only when every thread has ended.
  for (std::thread& thread : threads) {
    thread.join();
  }
  EXPECT_EQ(failures, 0);
  // 2 × 8 × 25 makes 400; any lower balance means a lost addition.
  EXPECT_EQ(Member(Envelope(Call("GetUserInventory", "{}", ticket)), "/data/VirtualCurrency/GM"),
            2 * kThreads * kMoves);
}

// Runs the handler with limits small enough to reach in a few calls. Each test below uses up one
// of the two limits and stays clear of the other.
class RateLimitTest : public ServerHandlerTest {
 protected:
  // Static because it is called for the base class's argument, before any part of this object
  // exists.
  static ServerLimits Tight() {
    ServerLimits limits;
    limits.TicketRequestsPerMinute = 3;
    limits.AddressRequestsPerMinute = 5;
    return limits;
  }
  RateLimitTest() : ServerHandlerTest(Tight()) {}
};

// The logins carry no ticket, so the address limit of 5 is the one that applies.
TEST_F(RateLimitTest, AnAddressPastItsLimitGets429WithRetryAfterUntilItsMinuteEnds) {
  const std::string body = R"({"TitleId":"TWTEST","AndroidDeviceId":"d","CreateAccount":true})";
  for (int i = 0; i < 5; ++i) {
    ASSERT_EQ(Call("LoginWithAndroidDeviceID", body, "", "10.0.0.1").Status, 200) << i;
  }
  // The rate limits run on this steady clock, apart from the one that dates tickets, so moving it
  // does not bring a ticket nearer to its expiry.
  steadyNow += std::chrono::seconds(20);
  const ServerResponse refused = Call("LoginWithAndroidDeviceID", body, "", "10.0.0.1");
  EXPECT_EQ(refused.Status, 429);
  // Must hold before the value is dereferenced on the next line.
  ASSERT_TRUE(refused.RetryAfterSeconds.has_value());
  // The minute began with the first request and 20 seconds of it are gone, so 60 - 20 = 40 are
  // left. The header value and the body's retryAfterSeconds must agree on it.
  EXPECT_EQ(*refused.RetryAfterSeconds, 40);
  const json envelope = Envelope(refused);
  EXPECT_EQ(Member(envelope, "/errorCode"), 1199);
  EXPECT_EQ(Member(envelope, "/error"), "APIClientRequestRateLimitExceeded");
  EXPECT_EQ(Member(envelope, "/status"), "TooManyRequests");
  EXPECT_EQ(Member(envelope, "/retryAfterSeconds"), 40);
  // Another address is not held back, nor is this one once its minute is over.
  EXPECT_EQ(Call("LoginWithAndroidDeviceID", body, "", "10.0.0.2").Status, 200);
  // 20 + 40 reaches the full minute exactly, and that is already enough. The refused request in
  // between did not lengthen the wait.
  steadyNow += std::chrono::seconds(40);
  EXPECT_EQ(Call("LoginWithAndroidDeviceID", body, "", "10.0.0.1").Status, 200);
}

TEST_F(RateLimitTest, ATicketPastItsLimitIsRefusedFromAnyAddress) {
  // A login is made without a ticket, so it uses up none of the three requests of the ticket it
  // returns.
  const std::string ticket = Login("d").second;
  for (int i = 0; i < 3; ++i) {
    // Each request comes from a new address, so no address gets near its limit of 5 and the
    // refusal that follows can only be the ticket's.
    ASSERT_EQ(Call("GetTitleData", "{}", ticket, "10.0.1." + std::to_string(i)).Status, 200);
  }
  const ServerResponse refused = Call("GetTitleData", "{}", ticket, "10.0.1.9");
  EXPECT_EQ(refused.Status, 429);
  // The clock has not moved since the first request, so the whole minute is still to wait.
  EXPECT_EQ(refused.RetryAfterSeconds, std::optional(60));
  // Another player's ticket goes on.
  const std::string other = Login("e").second;
  EXPECT_EQ(Call("GetTitleData", "{}", other, "10.0.1.10").Status, 200);
}

}  // namespace
}  // namespace torchward::testing
