// Whole games of one player across lost files, offline play, other accounts and other devices,
// against the game's own embedded backend and against a real torchward-server on loopback:
// no coin, gem or run the player saw saved is lost or lands on another account.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/ui/input_field.h"
#include "online/pending_backend_calls.h"
#include "online/profiles_aside.h"
#include "profile/user_data_json.h"
#include "services/http_client_api.h"
#include "services/offline_client_api.h"
#include "sign_in_fixture.h"
#include "support/server_process.h"

namespace torchward {
namespace {

using testing::Device;
using testing::TemporaryDirectory;

enum class Backend { kEmbedded, kServer };

class ProfileMirrorFaults : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    if (GetParam() == Backend::kServer) {
#ifdef TORCHWARD_SERVER_BINARY
      server.Start(TORCHWARD_SERVER_BINARY, {"--listen", "127.0.0.1:0", "--title-id", "TESTTITLE",
                                             "--db", server.File("db.sqlite")});
#else
      FAIL() << "built without the server";
#endif
    }
  }

  std::shared_ptr<ClientApi> Client(Device& device) {
    if (GetParam() == Backend::kEmbedded) {
      return testing::EmbeddedBackend(device.game.runtime.Queue(), backendFolder.Path());
    }
    HttpClientApi::Options options;
    options.baseUrl = server.Url();
    options.titleId = "TESTTITLE";
    options.timeout = std::chrono::milliseconds(5000);
    return std::make_shared<HttpClientApi>(device.game.runtime.Queue(), options);
  }
  // A new start of the game with the backend reachable, or with none.
  void StartOnline(Device& device) {
    device.Restart(Client(device));
  }
  void StartOffline(Device& device) {
    device.Restart(std::make_shared<OfflineClientApi>(device.game.runtime.Queue()));
    device.OpenMenu();
    device.game.Frame();
  }
  // A new start whose menu signs in and reconciles.
  void SignIn(Device& device) {
    StartOnline(device);
    device.OpenMenu();
    ASSERT_TRUE(device.SignedInAndReconciled());
  }
  static void Save(Device& device, int coins) {
    device.Profile().coins = coins;
    UserSettingsRepository::Instance().Save();
  }
  static int RemoteCoins(Device& device) {
    const GetUserDataResult remote = device.RemoteUserData();
    const auto copy = remote.Data.find("UserData");
    return copy == remote.Data.end() ? -1 : UserDataFromJson(copy->second.Value).coins;
  }
  static bool RemoteCoinsBecome(Device& device, int coins) {
    return device.FramesUntil([&] { return RemoteCoins(device) == coins; });
  }
  // An account "bob" made on another device, with 4321 coins in its copy.
  void MakeBob() {
    Device bob(backendFolder.Path());
    SignIn(bob);
    bob.Login().SingInNewAccountPlayFab("bob", "bobs secret", "bob@example.org");
    ASSERT_TRUE(bob.FramesUntil([&] { return bob.formsClosed == 1; }));
    Save(bob, 4321);
    ASSERT_TRUE(RemoteCoinsBecome(bob, 4321));
  }

  TemporaryDirectory backendFolder;
  testing::ServerProcess server;
};

TEST_P(ProfileMirrorFaults, ALostProfileFileTakesTheAccountsCopyBack) {
  Device device(backendFolder.Path());
  SignIn(device);
  Save(device, 150);
  ASSERT_TRUE(RemoteCoinsBecome(device, 150));

  std::filesystem::remove(device.game.DataFile("userData.bin"));
  std::filesystem::remove(device.game.DataFile("userData.bin.bak"));
  SignIn(device);
  ASSERT_TRUE(device.FramesUntil([&] { return device.Profile().coins == 150; }))
      << "the fresh profile never outranks the account's copy";
  EXPECT_EQ(RemoteCoins(device), 150);
}

TEST_P(ProfileMirrorFaults, AProfileRestoredFromItsBackupTakesTheNewerCopy) {
  Device device(backendFolder.Path());
  SignIn(device);
  Save(device, 100);
  ASSERT_TRUE(RemoteCoinsBecome(device, 100));
  Save(device, 150);
  ASSERT_TRUE(RemoteCoinsBecome(device, 150));

  testing::WriteBytes(device.game.DataFile("userData.bin"), "not a profile");
  SignIn(device);
  ASSERT_TRUE(device.FramesUntil([&] { return device.Profile().coins == 150; }))
      << "the backup is one save older than the account's copy";
  EXPECT_EQ(RemoteCoins(device), 150);
}

// Offline play, then an account panel login to another account: that account's copy is played,
// the offline play waits aside for its own account, and so does the run's post; the next start
// by device brings both back to the device's account. Within a start the login holds.
TEST_P(ProfileMirrorFaults, OfflinePlayOutlivesALoginToAnotherAccount) {
  MakeBob();
  Device device(backendFolder.Path());
  SignIn(device);
  const std::string deviceAccount = PlayFabLogin::reconciledPlayFabId;
  Save(device, 10);
  ASSERT_TRUE(RemoteCoinsBecome(device, 10));

  StartOffline(device);
  Save(device, 90);
  device.Login().UpdatePlayerStatisticsRookie(80);
  device.game.Frame();

  StartOnline(device);
  device.Login().AuthenticateWithPlayFabClient("bob", "bobs secret");
  ASSERT_TRUE(device.FramesUntil([&] {
    return !PlayFabLogin::reconciledPlayFabId.empty() &&
           PlayFabLogin::reconciledPlayFabId != deviceAccount;
  }));
  EXPECT_EQ(device.Profile().coins, 4321) << "bob's copy is played";
  EXPECT_TRUE(
      std::filesystem::exists(ProfilesAside(device.game.dataDir.Path()).PathOf(deviceAccount)));
  EXPECT_EQ(device.BoardValue("RookieScore"), -1) << "the device account's run is not bob's";
  EXPECT_EQ(PendingBackendCalls(device.game.dataDir.Path()).Load().statistics,
            (std::vector<PendingStatistic>{{"RookieScore", 80, deviceAccount}}));

  // The menu opened again in this start signs in to bob again, not by device.
  device.OpenGame();
  device.OpenMenu();
  ASSERT_TRUE(
      device.FramesUntil([&] { return !device.Login().Link()._playFabPlayerIdCache.empty(); }));
  device.game.Frame();
  EXPECT_NE(device.Login().Link()._playFabPlayerIdCache, deviceAccount);
  EXPECT_EQ(device.Profile().coins, 4321) << "the login does not undo itself";

  SignIn(device);
  ASSERT_EQ(PlayFabLogin::reconciledPlayFabId, deviceAccount);
  ASSERT_TRUE(device.FramesUntil([&] { return device.Profile().coins == 90; }))
      << "the offline play is back";
  EXPECT_TRUE(RemoteCoinsBecome(device, 90));
  ASSERT_TRUE(device.FramesUntil([&] { return device.BoardValue("RookieScore") == 80; }))
      << "the run's post reached the account it was played on";
  EXPECT_FALSE(
      std::filesystem::exists(ProfilesAside(device.game.dataDir.Path()).PathOf(deviceAccount)));
}

TEST_P(ProfileMirrorFaults, GemsGivenAndSpentOfflineReachTheBalance) {
  Device device(backendFolder.Path());
  SignIn(device);
  ASSERT_TRUE(device.FramesUntil([] { return PlayFabLogin::dailyVideoCount > 0; }));
  const int gems = device.Profile().gems;
  const int videos = PlayFabLogin::dailyVideoCount;

  StartOffline(device);
  device.Login().AddGems(7);  // a calendar prize
  device.Login().SubstractDV(1);
  device.game.Frame();

  SignIn(device);
  ASSERT_TRUE(device.FramesUntil([&] { return device.Profile().gems == gems + 7; }))
      << "the balance read after the sign-in counts the prize";
  EXPECT_EQ(PlayFabLogin::dailyVideoCount, videos - 1);
  EXPECT_TRUE(PendingBackendCalls(device.game.dataDir.Path()).Load().moves.empty());
  SignIn(device);
  ASSERT_TRUE(device.FramesUntil([&] { return device.Profile().gems == gems + 7; }));
  device.game.Frame();
  EXPECT_EQ(device.Profile().gems, gems + 7) << "sent once";
}

// Another device on the same account played apart and pushed its copy; this device played
// offline too. Neither run is dropped, whatever saves without play came between.
TEST_P(ProfileMirrorFaults, TwoDevicesThatBothPlayedApartKeepBothRuns) {
  Device device(backendFolder.Path());
  SignIn(device);
  Save(device, 100);
  ASSERT_TRUE(RemoteCoinsBecome(device, 100));

  StartOffline(device);
  Save(device, 150);
  UserSettingsRepository::Instance().Save();  // saves that carry no play
  UserSettingsRepository::Instance().Save();

  StartOnline(device);
  const std::string deviceId = *testing::ReadBytes(device.game.DataFile("device-id"));
  device.Ask<LoginResult>([&](ClientApi& api, auto onResult, auto onError) {
    api.LoginWithAndroidDeviceID({deviceId, false}, onResult, onError);
  });
  UserData others = UserSettingsRepository::FreshProfile();
  others.coins = 130;
  others.weaponsBought.push_back("Excalibur");
  device.Ask<UpdateUserDataResult>([&](ClientApi& api, auto onResult, auto onError) {
    api.UpdateUserData({{{"UserData", UserDataToJson(others)},
                         {"UserDataRevision", "999"},
                         {"UserDataLine", "the-other-device"}}},
                       onResult, onError);
  });

  SignIn(device);
  ASSERT_TRUE(device.FramesUntil([&] { return device.Profile().coins == 180; }))
      << "100 agreed, 50 gathered here and 30 there";
  const std::vector<std::string>& weapons = device.Profile().weaponsBought;
  EXPECT_NE(std::find(weapons.begin(), weapons.end(), "Excalibur"), weapons.end());
  EXPECT_TRUE(RemoteCoinsBecome(device, 180));
  EXPECT_TRUE(std::filesystem::exists(device.game.DataFile("profile-before-merge.json")));

  SignIn(device);
  device.game.Frame();
  EXPECT_EQ(device.Profile().coins, 180) << "in step: nothing merged twice";
}

INSTANTIATE_TEST_SUITE_P(Backends, ProfileMirrorFaults,
                         ::testing::Values(Backend::kEmbedded, Backend::kServer),
                         [](const ::testing::TestParamInfo<Backend>& param) {
                           return param.param == Backend::kEmbedded ? "Embedded" : "Server";
                         });

}  // namespace
}  // namespace torchward
