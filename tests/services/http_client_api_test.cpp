#include "services/http_client_api.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/main_thread_queue.h"

namespace torchward {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

constexpr const char* kEmptySuccess = R"({"code":200,"status":"OK","data":{}})";
constexpr const char* kLoginSuccess =
    R"({"code":200,"status":"OK","data":{"PlayFabId":"P-7","SessionTicket":"T-1",)"
    R"("NewlyCreated":true}})";

struct ReceivedRequest {
  std::string method;
  std::string path;
  std::multimap<std::string, std::string> headers;
  std::string body;
  int remotePort = 0;  // the client's end of the connection

  std::optional<std::string> Header(const std::string& name) const {
    const auto found = headers.find(name);
    return found == headers.end() ? std::nullopt : std::optional(found->second);
  }
};

// A PlayFab-like server on loopback: answers each operation with what the test set (an empty
// success by default), or holds it until the server goes.
class LoopbackServer {
 public:
  // Plain HTTP by default; an SSLServer for the TLS cases.
  explicit LoopbackServer(
      std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>(),
      std::string scheme = "http")
      : server_(std::move(server)), scheme_(std::move(scheme)) {
    server_->set_keep_alive_timeout(1);
    server_->Post(R"(/Client/(\w+))",
                  [this](const httplib::Request& request, httplib::Response& response) {
                    Handle(request, response);
                  });
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() does nothing to a server that is not listening yet.
    while (!server_->is_running()) {
      std::this_thread::sleep_for(1ms);
    }
  }
  ~LoopbackServer() {
    Release();
    server_->stop();
    thread_.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  std::string Url() const { return scheme_ + "://127.0.0.1:" + std::to_string(port_); }
  int Port() const { return port_; }

  void Answer(const std::string& operation, int status, std::string body,
              std::string contentType = "application/json") {
    std::lock_guard lock(mutex_);
    answers_[operation] = {status, std::move(body), std::move(contentType)};
  }
  void Hold(const std::string& operation) {
    std::lock_guard lock(mutex_);
    held_.push_back(operation);
  }
  void Release() {
    {
      std::lock_guard lock(mutex_);
      released_ = true;
    }
    changed_.notify_all();
  }

  // Waits (a few seconds at most) until `count` requests have come in.
  bool WaitForRequests(std::size_t count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 10s, [&] { return received_.size() >= count; });
  }
  std::vector<ReceivedRequest> Received() {
    std::lock_guard lock(mutex_);
    return received_;
  }

 private:
  struct Canned {
    int status = 200;
    std::string body = kEmptySuccess;
    std::string contentType = "application/json";
  };

  void Handle(const httplib::Request& request, httplib::Response& response) {
    const std::string operation = request.matches[1];
    Canned canned;
    {
      std::unique_lock lock(mutex_);
      received_.push_back({request.method,
                           request.path,
                           {request.headers.begin(), request.headers.end()},
                           request.body,
                           request.remote_port});
      changed_.notify_all();
      if (std::find(held_.begin(), held_.end(), operation) != held_.end()) {
        changed_.wait(lock, [this] { return released_; });
        return;
      }
      if (const auto found = answers_.find(operation); found != answers_.end()) {
        canned = found->second;
      }
    }
    response.status = canned.status;
    response.set_content(canned.body, canned.contentType.c_str());
  }

  std::unique_ptr<httplib::Server> server_;
  std::string scheme_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::string, Canned> answers_;
  std::vector<std::string> held_;
  bool released_ = false;
  std::vector<ReceivedRequest> received_;
};

// What one call answered, and whether every answer came on the main thread inside Drain.
template <class Result>
struct Outcome {
  int results = 0;
  int errors = 0;
  std::optional<Result> result;
  std::optional<PlayFabError> error;
  bool deliveredInDrain = true;
};

class HttpClientApiTest : public ::testing::Test {
 protected:
  HttpClientApi::Options Options(std::chrono::milliseconds timeout = 5000ms) const {
    return {server.Url(), "TITLE", "", timeout};
  }

  template <class Result>
  std::pair<ResultCallback<Result>, ErrorCallback> Record(Outcome<Result>& outcome) {
    auto where = [this, &outcome] {
      if (!draining || std::this_thread::get_id() != mainThread) {
        outcome.deliveredInDrain = false;
      }
    };
    return {[&outcome, where](const Result& result) {
              where();
              ++outcome.results;
              outcome.result = result;
            },
            [&outcome, where](const PlayFabError& error) {
              where();
              ++outcome.errors;
              outcome.error = error;
            }};
  }

  void Drain() {
    draining = true;
    queue.Drain();
    draining = false;
  }

  // Runs frames until `done` holds; false when the answers never came.
  bool DrainUntil(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + 15s;
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) {
        return false;
      }
      std::this_thread::sleep_for(1ms);
      Drain();
    }
    return true;
  }

  template <class Result>
  bool Answered(const Outcome<Result>& outcome) {
    return DrainUntil([&] { return outcome.results + outcome.errors > 0; });
  }

  LoopbackServer server;
  engine::MainThreadQueue queue;
  bool draining = false;
  const std::thread::id mainThread = std::this_thread::get_id();
};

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
  const auto none = [] {};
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
  };
  static_cast<void>(none);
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
    const bool isLogin = c.operation.rfind("Login", 0) == 0;
    EXPECT_EQ(request.Header("X-Authorization"),
              isLogin ? std::nullopt : std::optional<std::string>("T-1"));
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
  ASSERT_TRUE(Answered(inventory) && Answered(userData) && Answered(titleData) && Answered(spent));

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

  const std::vector<ReceivedRequest> received = server.Received();
  ASSERT_EQ(received.size(), 4U);
  for (const ReceivedRequest& request : received) {
    EXPECT_EQ(request.remotePort, received[0].remotePort) << "one kept-alive connection";
  }
}

TEST_F(HttpClientApiTest, FailedAnswersBecomeOneErrorWithACode) {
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
  HttpClientApi api(queue, Options());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.Answer("AddUserVirtualCurrency", c.status, c.body, c.contentType);
    Outcome<ModifyUserVirtualCurrencyResult> outcome;
    auto [onResult, onError] = Record(outcome);
    api.AddUserVirtualCurrency({"GM", 5}, onResult, onError);
    ASSERT_TRUE(Answered(outcome));
    EXPECT_EQ(outcome.results, 0);
    ASSERT_EQ(outcome.errors, 1);
    EXPECT_EQ(outcome.error->HttpCode, c.httpCode);
    EXPECT_EQ(outcome.error->Error, c.error);
    EXPECT_EQ(outcome.error->ErrorCode, c.errorCode);
    EXPECT_NE(outcome.error->ErrorMessage.find(c.messagePart), std::string::npos)
        << outcome.error->ErrorMessage;
    EXPECT_NE(outcome.error->GenerateErrorReport().find(c.error), std::string::npos);
  }
}

TEST_F(HttpClientApiTest, ALoginWithoutATicketFailsAndLeavesTheClientSignedOut) {
  server.Answer("LoginWithAndroidDeviceID", 200,
                R"({"code":200,"status":"OK","data":{"PlayFabId":"P-7"}})");
  HttpClientApi api(queue, Options());
  Outcome<LoginResult> login;
  auto [onResult, onError] = Record(login);
  api.LoginWithAndroidDeviceID({"dev", true}, onResult, onError);
  ASSERT_TRUE(Answered(login));
  EXPECT_EQ(login.errors, 1);
  EXPECT_EQ(login.error->ErrorCode, kErrorInvalidResponse);
  EXPECT_FALSE(api.IsClientLoggedIn());
}

TEST_F(HttpClientApiTest, AServerThatNeverAnswersTimesOutAndTheNextCallStillGoes) {
  server.Hold("GetUserInventory");
  HttpClientApi api(queue, Options(300ms));
  Outcome<GetUserInventoryResult> held;
  Outcome<UpdatePlayerStatisticsResult> next;
  auto [r1, e1] = Record(held);
  auto [r2, e2] = Record(next);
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

TEST_F(HttpClientApiTest, AServerThatIsDownGivesAConnectionError) {
  int closedPort = 0;
  {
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
  EXPECT_EQ(outcome.error->HttpCode, 0);
}

TEST_F(HttpClientApiTest, AnswersComeOnceEachInOrderOnTheMainThreadWhenTheQueueIsDrained) {
  server.Answer("AddUserVirtualCurrency", 400,
                R"({"code":400,"status":"BadRequest","error":"InvalidParams","errorCode":1000,)"
                R"("errorMessage":"Amount"})");
  HttpClientApi api(queue, Options());
  std::vector<Outcome<UpdateUserDataResult>> saves(3);
  std::vector<Outcome<ModifyUserVirtualCurrencyResult>> adds(3);
  std::vector<std::string> order;
  for (int i = 0; i < 3; ++i) {
    auto [r1, e1] = Record(saves[i]);
    api.UpdateUserData(
        {{{"K", std::to_string(i)}}},
        [&order, i, r1 = r1](const UpdateUserDataResult& result) {
          order.push_back("save" + std::to_string(i));
          r1(result);
        },
        e1);
    auto [r2, e2] = Record(adds[i]);
    api.AddUserVirtualCurrency({"GM", 1}, r2, [&order, i, e2 = e2](const PlayFabError& error) {
      order.push_back("add" + std::to_string(i));
      e2(error);
    });
  }
  ASSERT_TRUE(server.WaitForRequests(6));
  EXPECT_TRUE(order.empty()) << "nothing answers before the queue is drained";
  ASSERT_TRUE(DrainUntil([&] { return order.size() >= 6; }));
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

TEST_F(HttpClientApiTest, DestroyingTheClientDropsAnswersOfCallsInFlightOrPosted) {
  server.Hold("GetUserInventory");
  int callbacks = 0;
  const auto countResult = [&callbacks](const auto&) { ++callbacks; };
  const auto countError = [&callbacks](const PlayFabError&) { ++callbacks; };
  {
    HttpClientApi api(queue, Options());
    api.GetTitleData({}, countResult, countError);      // answered and posted
    api.GetUserInventory({}, countResult, countError);  // in flight when the client goes
    api.UpdateUserData({}, countResult, countError);    // still waiting in the client's queue
    ASSERT_TRUE(server.WaitForRequests(2));
  }
  server.Release();
  std::this_thread::sleep_for(50ms);
  Drain();
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(server.Received().size(), 2U) << "a call waiting behind the client's end never goes";
}

// A certificate for 127.0.0.1 made for these tests alone (its key is public on purpose).
const std::string kLoopbackCert = std::string(TORCHWARD_TEST_FIXTURES) + "/http/loopback_cert.pem";
const std::string kLoopbackKey = std::string(TORCHWARD_TEST_FIXTURES) + "/http/loopback_key.pem";

TEST_F(HttpClientApiTest, TlsAnswersOnlyWhenTheServerCertificateIsTrusted) {
  LoopbackServer tls(
      std::make_unique<httplib::SSLServer>(kLoopbackCert.c_str(), kLoopbackKey.c_str()), "https");
  tls.Answer("GetTitleData", 200, R"({"code":200,"status":"OK","data":{"Data":{"News":"tls"}}})");

  HttpClientApi trusting(queue, {tls.Url(), "TITLE", kLoopbackCert, 5000ms});
  Outcome<GetTitleDataResult> trusted;
  auto [r1, e1] = Record(trusted);
  trusting.GetTitleData({}, r1, e1);
  ASSERT_TRUE(Answered(trusted));
  ASSERT_EQ(trusted.results, 1) << trusted.error->GenerateErrorReport();
  EXPECT_EQ(trusted.result->Data.at("News"), "tls");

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
  EXPECT_EQ(tls.Received().size(), 1U) << "an unverified server is never sent the call";
}

}  // namespace
}  // namespace torchward
