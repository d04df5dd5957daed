// The backend account over HTTP against a real torchward-server process on loopback: a server
// killed mid-session, and one that stops answering, cost the player nothing, and what could not
// be sent goes at the next sign-in once the server is back.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "online/pending_backend_calls.h"
#include "profile/user_data_json.h"
#include "services/http_client_api.h"
#include "sign_in_fixture.h"
#include "support/server_process.h"

namespace torchward {
namespace {

using testing::Device;
using testing::ServerProcess;
using testing::StoredProfile;
using testing::TemporaryDirectory;

#ifdef TORCHWARD_SERVER_BINARY

class PlayFabServerTest : public ::testing::Test {
 protected:
  std::vector<std::string> Arguments(const std::string& listen) const {
    return {"--listen", listen, "--title-id", "TESTTITLE", "--db", server.File("db.sqlite")};
  }
  std::shared_ptr<HttpClientApi> Client(Device& device) const {
    HttpClientApi::Options options;
    options.baseUrl = server.Url();
    options.titleId = "TESTTITLE";
    options.timeout = std::chrono::milliseconds(1500);
    return std::make_shared<HttpClientApi>(device.game.runtime.Queue(), options);
  }
  PendingBackend Owed(Device& device) const {
    return PendingBackendCalls(device.game.dataDir.Path()).Load();
  }

  ServerProcess server;
  TemporaryDirectory unusedBackend;
};

TEST_F(PlayFabServerTest, AServerKilledOrSilentCostsNothingAndGetsWhatIsOwedWhenBack) {
  server.Start(TORCHWARD_SERVER_BINARY, Arguments("127.0.0.1:0"));
  const std::string listen = "127.0.0.1:" + std::to_string(server.Port());
  Device device(unusedBackend.Path());
  device.game.runtime.Services().Provide<ClientApi>(Client(device));
  device.OpenMenu();
  ASSERT_TRUE(device.SignedInAndReconciled());
  ASSERT_TRUE(device.FramesUntilLogged("Successfully updated user data"));

  // A silent server may take the post it never answered once it wakes: that post is not sent
  // again, or a summed statistic would count it twice. The profile push is.
  struct Fault {
    const char* what;
    int signal;  // how the server goes
    int coins;
    int posted;
    std::vector<PendingStatistic> owed;
  };
  int weekly = 0;
  for (const Fault& fault : {Fault{"killed", SIGKILL, 70, 40, {{"WeeklyCoins", 40, ""}}},
                             Fault{"silent", SIGSTOP, 90, 15, {}}}) {
    SCOPED_TRACE(fault.what);
    device.game.log.Clear();
    if (fault.signal == SIGKILL) {
      server.Kill9();
    } else {
      kill(server.Pid(), SIGSTOP);
    }
    device.Profile().coins = fault.coins;
    UserSettingsRepository::Instance().Save();
    device.Login().UpdatePlayerStatistics(fault.posted);
    // The push and then the post fail.
    const char* failure = fault.signal == SIGKILL ? "ConnectionFailed" : "TimedOut";
    ASSERT_TRUE(device.FramesUntil([&] { return device.LoggedContaining(failure) >= 2; }));
    EXPECT_TRUE(Owed(device).profileRevision.has_value());
    std::vector<PendingStatistic> owed = fault.owed;
    for (PendingStatistic& statistic : owed) {
      statistic.account = PlayFabLogin::reconciledPlayFabId;
    }
    EXPECT_EQ(Owed(device).statistics, owed);
    EXPECT_TRUE(device.popups.empty()) << "a backend that is away is not the player's concern";
    EXPECT_EQ(StoredProfile(device.game.DataFile("userData.bin")).coins, fault.coins);

    if (fault.signal == SIGKILL) {
      server.Start(TORCHWARD_SERVER_BINARY, Arguments(listen));
    } else {
      kill(server.Pid(), SIGCONT);
    }
    device.OpenMenu();  // the menu signs in again
    weekly += fault.posted;
    ASSERT_TRUE(device.FramesUntil([&] { return Owed(device) == PendingBackend{}; }));
    EXPECT_EQ(UserDataFromJson(device.RemoteUserData().Data["UserData"].Value).coins, fault.coins);
    EXPECT_EQ(device.BoardValue("WeeklyCoins"), weekly) << "each post once";
  }
}

#else

TEST(PlayFabServerTest, NeedsTheServerBinary) {
  GTEST_SKIP() << "torchward-server is not built";
}

#endif

}  // namespace
}  // namespace torchward
