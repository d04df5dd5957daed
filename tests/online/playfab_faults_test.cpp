// The backend account over HTTP against a server that misbehaves: errors instead of answers,
// bodies that are no answer, answers of the wrong shape, answers too slow. The game plays on
// offline and loses nothing, and a good server later gets the newer local profile. And which of
// the failed calls, as a real HTTP answer gives them, are kept for the next sign-in.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/pending_backend_calls.h"
#include "online/profile_lineage.h"
#include "profile/coin_manager.h"
#include "profile/user_data_json.h"
#include "services/http_client_api.h"
#include "services/http_client_api_fixture.h"
#include "sign_in_fixture.h"
#include "support/server_process.h"

namespace torchward {
namespace {

using namespace std::chrono_literals;
using http_test::LoopbackServer;
using testing::Device;
using testing::ServerProcess;
using testing::StoredProfile;
using testing::TemporaryDirectory;

// Every Client operation the game calls.
const std::vector<std::string> kOperations = {"LoginWithAndroidDeviceID",
                                              "LoginWithPlayFab",
                                              "GetTitleData",
                                              "GetUserData",
                                              "UpdateUserData",
                                              "UpdatePlayerStatistics",
                                              "GetUserInventory",
                                              "SubtractUserVirtualCurrency",
                                              "AddUserVirtualCurrency",
                                              "AddUsernamePassword",
                                              "SendAccountRecoveryEmail",
                                              "UpdateUserTitleDisplayName",
                                              "GetLeaderboardAroundPlayer"};

// The client gets the device's own queue, so its answers are handled as that device runs frames.
// The title id has to match the one the real server is started with. The timeout is the caller's
// choice: 300 ms makes a held request fail quickly, while 10 s leaves a real server room to
// answer.
std::shared_ptr<HttpClientApi> ClientOf(Device& device, const std::string& url,
                                        std::chrono::milliseconds timeout) {
  HttpClientApi::Options options;
  options.baseUrl = url;
  options.titleId = "TESTTITLE";
  options.timeout = timeout;
  return std::make_shared<HttpClientApi>(device.game.runtime.Queue(), options);
}

// Reads the file anew on each call, so a wait that polls it sees what the game has written since.
PendingBackend Owed(Device& device) {
  return PendingBackendCalls(device.game.dataDir.Path()).Load();
}

// A run that banks `coins` into the profile, as the game over screen does.
void PlayARun(int coins) {
  // SaveCoins comes before Save so that the stored profile includes the run. With 100 coins in the
  // profile, a run of 40 leaves 140, a higher lineage revision and a RookieScore post of 40.
  CoinManager& wallet = CoinManager::Instance();
  wallet.AddCoins(coins);
  wallet.SaveCoins();
  UserSettingsRepository::Instance().Save();
}

#ifdef TORCHWARD_SERVER_BINARY

// One way for a server to fail. setUp prepares a new loopback server before the client is pointed
// at it, and logged is the text the test waits for to know that the failure has reached the game.
struct Misbehaviour {
  const char* what;
  std::function<void(LoopbackServer&)> setUp;
  const char* logged;  // in the error's line
};

// Each fault runs in two halves on one device: a failed sign-in followed by an offline run, then a
// restart against a real server that has to receive all of it.
TEST(PlayFabFaultsTest, AMisbehavingServerLeavesTheGameOfflineAndAGoodOneLaterGetsEverything) {
  const auto every = [](int status, const std::string& body, const char* type) {
    // Captures by copy because the returned function runs after this call has ended; a reference
    // to body would dangle by then.
    return [=](LoopbackServer& server) {
      for (const std::string& operation : kOperations) {
        server.Answer(operation, status, body, type);
      }
    };
  };
  const Misbehaviour cases[] = {
      {"HTTP 500 with a page",
       every(500, "<html><body><h1>500 Internal Server Error</h1></body></html>", "text/html"),
       "HttpFailure (9004)"},
      {"200 that is no JSON", every(200, "Welcome to nginx! {", "text/plain"),
       "InvalidResponse (9003)"},
      {"JSON of the wrong shape",
       every(200, R"({"code":200,"status":"OK","data":{"PlayFabId":5}})", "application/json"),
       "InvalidResponse (9003)"},
      {"slower than the time-out",
       [](LoopbackServer& server) {
         for (const std::string& operation : kOperations) {
           // The request gets no answer in time, so the client's own 300 ms limit ends it.
           server.Hold(operation);
         }
       },
       "TimedOut (9002)"},
  };
  for (const Misbehaviour& fault : cases) {
    SCOPED_TRACE(fault.what);
    // The device and both servers are new for each fault, so nothing owed or reconciled carries
    // over to the next.
    TemporaryDirectory unusedBackend;
    Device device(unusedBackend.Path());
    device.Profile().gems = 7;
    device.Profile().coins = 100;
    UserSettingsRepository::Instance().Save();
    // Taken after the save above, since saving can raise the revision. Both snapshots then
    // describe the profile exactly as the failed sign-in finds it.
    const std::int64_t revisionBefore = LoadProfileLineage(device.game.dataDir.Path()).revision;
    const std::optional<std::string> fileBefore =
        testing::ReadBytes(device.game.DataFile("userData.bin"));
    {
      // The inner block ends the bad server's life before the good one starts.
      LoopbackServer bad;
      fault.setUp(bad);
      // The client must be in place before the menu opens, because opening it starts the sign-in.
      device.game.runtime.Services().Provide<ClientApi>(ClientOf(device, bad.Url(), 300ms));
      device.OpenMenu();
      ASSERT_TRUE(device.FramesUntil([&] { return device.LoggedContaining(fault.logged) >= 1; }));
      // One more frame after the logged error lets any follow-up work run before the checks that
      // nothing changed.
      device.game.Frame();
      EXPECT_FALSE(device.Login().IsClientLoggedIn());
      EXPECT_TRUE(PlayFabLogin::reconciledPlayFabId.empty());
      EXPECT_TRUE(device.popups.empty()) << ::testing::PrintToString(device.popups);
      EXPECT_EQ(device.Profile().gems, 7) << "no balance read";
      EXPECT_EQ(StoredProfile(device.game.DataFile("userData.bin")).gems, 7);
      // Compares the bytes of the whole file, which also catches a change in a field the test does
      // not name.
      EXPECT_EQ(testing::ReadBytes(device.game.DataFile("userData.bin")), fileBefore)
          << "the profile file untouched by the failed sign-in";
      EXPECT_EQ(LoadProfileLineage(device.game.dataDir.Path()).revision, revisionBefore);

      // A run offline: its coins stay on the device, its post is owed, nothing is pushed.
      PlayARun(40);
      // The post is not owed at once: frames have to run before it reaches the file, hence the
      // wait.
      ASSERT_TRUE(device.FramesUntil([&] { return !Owed(device).statistics.empty(); }))
          << "a post made while not signed in is owed to the next sign-in";
      EXPECT_EQ(Owed(device).statistics, (std::vector<PendingStatistic>{{"RookieScore", 40, ""}}))
          << "made before the profile met any account";
      EXPECT_EQ(Owed(device).statistics.size(), 1u);
      EXPECT_EQ(device.Profile().coins, 140);
      EXPECT_EQ(StoredProfile(device.game.DataFile("userData.bin")).coins, 140);
      // The run raises the revision, which marks the local copy as the newer one for the next
      // sign-in.
      EXPECT_GT(LoadProfileLineage(device.game.dataDir.Path()).revision, revisionBefore);
      // Looks at what the server actually received, so a push that was sent and then failed would
      // be found too.
      for (const http_test::ReceivedRequest& request : bad.Received()) {
        EXPECT_NE(request.path, "/Client/UpdateUserData") << "no push before a reconciliation";
      }
      EXPECT_TRUE(device.popups.empty());
    }

    // The next start meets a good server: a new account there, the post sent once, and the
    // local profile, the newer copy, pushed whole.
    ServerProcess good;
    // Port 0 lets the system pick a free port, and the new database holds no accounts, so the
    // device is unknown to this server.
    good.Start(TORCHWARD_SERVER_BINARY, {"--listen", "127.0.0.1:0", "--title-id", "TESTTITLE",
                                         "--db", good.File("db.sqlite")});
    device.Restart(ClientOf(device, good.Url(), 10s));
    device.OpenMenu();
    ASSERT_TRUE(device.SignedInAndReconciled());
    ASSERT_TRUE(device.FramesUntilLogged("Successfully updated user data"));
    // An empty PendingBackend means that no statistic, currency move or profile revision is owed
    // any longer.
    ASSERT_TRUE(device.FramesUntil([&] { return Owed(device) == PendingBackend{}; }));
    EXPECT_EQ(device.Logged("No Ancestor"), 1u);
    EXPECT_EQ(device.Profile().coins, 140);
    // The backend stores the profile as JSON text under one key. The coins are compared first for
    // a readable failure, then the whole profile.
    const UserData remote = UserDataFromJson(device.RemoteUserData().Data["UserData"].Value);
    EXPECT_EQ(remote.coins, 140);
    EXPECT_EQ(remote, device.Profile());
    // The board gets the run's 40, not the profile's total of 140.
    EXPECT_EQ(device.BoardValue("RookieScore"), 40);
    EXPECT_TRUE(device.popups.empty());
  }
}

#else

// Keeps the suite reporting a skipped test when the binary is missing, instead of silently having
// one test fewer.
TEST(PlayFabFaultsTest, NeedsTheServerBinary) {
  GTEST_SKIP() << "torchward-server is not built";
}

#endif

// What a signed-in game keeps of a profile push and a statistic post that meet each answer, as
// the README says: a push whenever the backend was not reached or may not have been, a post
// only when it surely was not delivered; an answer of the server's own keeps neither.
TEST(PlayFabFaultsTest, WhichFailedCallsAreKeptFollowsWhatTheServerAnswered) {
  struct Case {
    const char* what;
    int status;
    const char* body;
    const char* logged;  // in the failures' lines
    bool pushKept;
    bool postKept;
  };
  // Statuses 500 and 503 each come once as a page and once as a JSON error, with the same outcome,
  // so the form of the body does not change what is kept. Status 504 is the case that separates
  // the two calls: the push is kept and the post dropped.
  const Case cases[] = {
      {"the server's own failure", 500, "<html>Internal Server Error</html>", "HttpFailure", false,
       false},
      {"the server's own error", 500,
       R"({"code":500,"status":"InternalServerError","error":"InternalServerError",)"
       R"("errorCode":1110,"errorMessage":"broken"})",
       "InternalServerError (1110)", false, false},
      {"a body that is no answer", 200, "<html>OK</html>", "InvalidResponse", false, false},
      {"a gateway that found no server", 502, "<html>Bad Gateway</html>", "HttpFailure", true,
       true},
      {"a service unavailable", 503, "<html>Service Unavailable</html>", "HttpFailure", true, true},
      {"the backend unavailable", 503,
       R"({"code":503,"status":"ServiceUnavailable","error":"ServiceUnavailable",)"
       R"("errorCode":1123,"errorMessage":"later"})",
       "ServiceUnavailable (1123)", true, true},
      {"a gateway that gave up waiting", 504, "<html>Gateway Timeout</html>", "HttpFailure", true,
       false},
  };
  // Sign-in has to succeed first, because a post made before an account is reconciled is owed
  // whatever the server would answer. GetUserData returns no stored profile, so the local one is
  // pushed.
  LoopbackServer server;
  server.Answer("LoginWithAndroidDeviceID", 200,
                R"({"code":200,"status":"OK","data":{"PlayFabId":"A1","SessionTicket":"T1"}})");
  server.Answer("GetTitleData", 200,
                R"({"code":200,"status":"OK","data":{"Data":{"VersionAnd":"1.0"}}})");
  server.Answer("GetUserInventory", 200,
                R"({"code":200,"status":"OK","data":{"VirtualCurrency":{"GM":3,"DV":3}}})");
  server.Answer("GetUserData", 200, R"({"code":200,"status":"OK","data":{"Data":{}}})");
  server.Answer("UpdateUserData", 200, R"({"code":200,"status":"OK","data":{"DataVersion":1}})");
  TemporaryDirectory unusedBackend;
  Device device(unusedBackend.Path());
  device.game.runtime.Services().Provide<ClientApi>(ClientOf(device, server.Url(), 5s));
  device.OpenMenu();
  ASSERT_TRUE(device.SignedInAndReconciled());
  // Waits for this first push to finish, so its answer cannot be mistaken for one from the first
  // case.
  ASSERT_TRUE(device.FramesUntilLogged("Successfully updated user data"));

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The owed calls stay on disk between cases. Without this, the push kept after a 502 would
    // still be there in the 503 case.
    std::filesystem::remove(device.game.DataFile(PendingBackendCalls::kFileName));
    // Several cases wait for the same HttpFailure text, so lines from an earlier case would end
    // the wait too soon.
    device.game.log.Clear();
    // Only these two operations change. The sign-in is not repeated, so the account stays
    // reconciled through every case.
    server.Answer("UpdateUserData", c.status, c.body);
    server.Answer("UpdatePlayerStatistics", c.status, c.body);
    // Saving starts the profile push and the next line starts the statistic post, so both calls
    // meet the same answer.
    UserSettingsRepository::Instance().Save();
    device.Login().UpdatePlayerStatistics(25);
    // Two lines are needed, one for the push and one for the post; after just one, the other
    // call's outcome would still be open.
    ASSERT_TRUE(device.FramesUntil([&] { return device.LoggedContaining(c.logged) >= 2; }));
    device.game.Frame();
    const PendingBackend owed = Owed(device);
    EXPECT_EQ(owed.profileRevision.has_value(), c.pushKept);
    if (c.pushKept) {
      // The owed revision has to be that of the save just made, not merely some revision.
      EXPECT_EQ(owed.profileRevision, LoadProfileLineage(device.game.dataDir.Path()).revision);
    }
    // A kept post carries the reconciled account, so after a 502 the file holds WeeklyCoins, 25
    // and "A1".
    const std::vector<PendingStatistic> postOwed =
        c.postKept
            ? std::vector<PendingStatistic>{{"WeeklyCoins", 25, PlayFabLogin::reconciledPlayFabId}}
            : std::vector<PendingStatistic>{};
    EXPECT_EQ(owed.statistics, postOwed);
    EXPECT_TRUE(device.popups.empty());
  }
}

}  // namespace
}  // namespace torchward
