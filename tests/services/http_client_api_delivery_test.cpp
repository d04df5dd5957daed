// How and when HttpClientApi's answers arrive: time-outs, a server that is down, the main
// thread, the client's end, and TLS.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "services/http_client_api.h"
#include "services/http_client_api_fixture.h"

namespace torchward::http_test {
namespace {

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class HttpClientApiDeliveryTest : public HttpClientApiTest {};

TEST_F(HttpClientApiDeliveryTest, AServerThatNeverAnswersTimesOutAndTheNextCallStillGoes) {
  // The server records the held request and then blocks its handler until Release, which the
  // server's destructor also calls, so the test can end.
  server.Hold("GetUserInventory");
  HttpClientApi api(queue, Options(300ms));
  Outcome<GetUserInventoryResult> held;
  Outcome<UpdatePlayerStatisticsResult> next;
  auto [r1, e1] = Record(held);
  auto [r2, e2] = Record(next);
  // Both calls are made before either has an answer, so the second one shows that a time-out does
  // not stall the calls behind it.
  api.GetUserInventory({}, r1, e1);
  api.UpdatePlayerStatistics({{{"WeeklyCoins", 1}}}, r2, e2);
  ASSERT_TRUE(Answered(held));
  EXPECT_EQ(held.results, 0);
  ASSERT_EQ(held.errors, 1);
  EXPECT_EQ(held.error->Error, "TimedOut");
  EXPECT_EQ(held.error->ErrorCode, kErrorTimedOut);
  ASSERT_TRUE(Answered(next));
  EXPECT_EQ(next.results, 1);
  EXPECT_EQ(next.errors, 0);
}

TEST_F(HttpClientApiDeliveryTest, AServerThatIsDownGivesAConnectionError) {
  int closedPort = 0;
  {
    // A live server is given a free port, and leaving the scope closes it. That yields a port
    // where nothing listens without fixing a number in the test.
    LoopbackServer gone;
    closedPort = gone.Port();
  }
  HttpClientApi api(queue, {"http://127.0.0.1:" + std::to_string(closedPort), "TITLE", "", 5000ms});
  Outcome<GetTitleDataResult> outcome;
  auto [onResult, onError] = Record(outcome);
  api.GetTitleData({}, onResult, onError);
  ASSERT_TRUE(Answered(outcome));
  EXPECT_EQ(outcome.results, 0);
  ASSERT_EQ(outcome.errors, 1);
  EXPECT_EQ(outcome.error->Error, "ConnectionFailed");
  EXPECT_EQ(outcome.error->ErrorCode, kErrorConnectionFailed);
  // No HTTP response came back, so there is no status to report and the code stays 0.
  EXPECT_EQ(outcome.error->HttpCode, 0);
}

TEST_F(HttpClientApiDeliveryTest, AnswersComeOnceEachInOrderOnTheMainThreadWhenTheQueueIsDrained) {
  server.Answer("AddUserVirtualCurrency", 400,
                R"({"code":400,"status":"BadRequest","error":"InvalidParams","errorCode":1000,)"
                R"("errorMessage":"Amount"})");
  HttpClientApi api(queue, Options());
  // The vectors get their full size up front because the recorders keep references to the
  // elements; growing a vector later would leave those dangling.
  std::vector<Outcome<UpdateUserDataResult>> saves(3);
  std::vector<Outcome<ModifyUserVirtualCurrencyResult>> adds(3);
  std::vector<std::string> order;
  for (int i = 0; i < 3; ++i) {
    auto [r1, e1] = Record(saves[i]);
    // The callbacks run after this loop iteration has ended, so they copy i and the recorder. The
    // order list outlives them and is taken by reference.
    api.UpdateUserData(
        {{{"K", std::to_string(i)}}},
        [&order, i, r1 = r1](const UpdateUserDataResult& result) {
          order.push_back("save" + std::to_string(i));
          r1(result);
        },
        e1);
    auto [r2, e2] = Record(adds[i]);
    // The server answers this operation with 400, so the order is noted in the error callback.
    // Mixing it with the saves shows that errors and results share one sequence.
    api.AddUserVirtualCurrency({"GM", 1}, r2, [&order, i, e2 = e2](const PlayFabError& error) {
      order.push_back("add" + std::to_string(i));
      e2(error);
    });
  }
  // Waits on the server's side without draining, so the check below runs with all six calls sent
  // and no callback yet allowed.
  ASSERT_TRUE(server.WaitForRequests(6));
  EXPECT_TRUE(order.empty()) << "nothing answers before the queue is drained";
  ASSERT_TRUE(DrainUntil([&] { return order.size() >= 6; }));
  // Gives a stray second answer time to arrive; the extra drain would then raise a counter to 2.
  std::this_thread::sleep_for(50ms);
  Drain();
  EXPECT_EQ(order, (std::vector<std::string>{"save0", "add0", "save1", "add1", "save2", "add2"}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(saves[i].results, 1);
    EXPECT_EQ(saves[i].errors, 0);
    EXPECT_TRUE(saves[i].deliveredInDrain);
    EXPECT_EQ(adds[i].results, 0);
    EXPECT_EQ(adds[i].errors, 1);
    EXPECT_TRUE(adds[i].deliveredInDrain);
  }
}

TEST_F(HttpClientApiDeliveryTest, DestroyingTheClientDropsAnswersOfCallsInFlightOrPosted) {
  server.Hold("GetUserInventory");
  int callbacks = 0;
  const auto countResult = [&callbacks](const auto&) { ++callbacks; };
  const auto countError = [&callbacks](const PlayFabError&) { ++callbacks; };
  {
    HttpClientApi api(queue, Options());
    api.GetTitleData({}, countResult, countError);      // answered and posted
    api.GetUserInventory({}, countResult, countError);  // in flight when the client goes
    api.UpdateUserData({}, countResult, countError);    // still waiting in the client's queue
    // Two requests at the server mean the first call has been answered and the second is being
    // held, while the third has yet to leave the client.
    ASSERT_TRUE(server.WaitForRequests(2));
  }
  // The held handler is let go only after the client is destroyed, so its late answer has nobody
  // to reach.
  server.Release();
  std::this_thread::sleep_for(50ms);
  // Runs whatever the client had posted before it went. The queue outlives the client, so those
  // entries must not call back.
  Drain();
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(server.Received().size(), 2U) << "a call waiting behind the client's end never goes";
}

// A certificate for 127.0.0.1 made for these tests alone (its key is public on purpose).
const std::string kLoopbackCert = std::string(TORCHWARD_TEST_FIXTURES) + "/http/loopback_cert.pem";
// The server alone uses the key. The client is given just the certificate, as the authority it
// should trust.
const std::string kLoopbackKey = std::string(TORCHWARD_TEST_FIXTURES) + "/http/loopback_key.pem";

TEST_F(HttpClientApiDeliveryTest, TlsAnswersOnlyWhenTheServerCertificateIsTrusted) {
  LoopbackServer tls(
      std::make_unique<httplib::SSLServer>(kLoopbackCert.c_str(), kLoopbackKey.c_str()), "https");
  tls.Answer("GetTitleData", 200, R"({"code":200,"status":"OK","data":{"Data":{"News":"tls"}}})");

  // Passing the server's own certificate as the third option makes it a trusted root, so the
  // handshake succeeds.
  HttpClientApi trusting(queue, {tls.Url(), "TITLE", kLoopbackCert, 5000ms});
  Outcome<GetTitleDataResult> trusted;
  auto [r1, e1] = Record(trusted);
  trusting.GetTitleData({}, r1, e1);
  ASSERT_TRUE(Answered(trusted));
  ASSERT_EQ(trusted.results, 1) << trusted.error->GenerateErrorReport();
  EXPECT_EQ(trusted.result->Data.at("News"), "tls");

  // The same server and address, but without that certificate among the options. Verification has
  // to fail before any request is written.
  HttpClientApi verifying(queue, {tls.Url(), "TITLE", "", 5000ms});
  Outcome<GetTitleDataResult> untrusted;
  auto [r2, e2] = Record(untrusted);
  verifying.GetTitleData({}, r2, e2);
  ASSERT_TRUE(Answered(untrusted));
  EXPECT_EQ(untrusted.results, 0);
  ASSERT_EQ(untrusted.errors, 1);
  EXPECT_EQ(untrusted.error->ErrorCode, kErrorConnectionFailed);
  EXPECT_NE(untrusted.error->ErrorMessage.find("certificate"), std::string::npos)
      << untrusted.error->ErrorMessage;
  // The one request is the trusting client's; a second would mean the call went out despite the
  // failed check.
  EXPECT_EQ(tls.Received().size(), 1U) << "an unverified server is never sent the call";
}

}  // namespace
}  // namespace torchward::http_test
