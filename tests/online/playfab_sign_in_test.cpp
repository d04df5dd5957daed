// The backend account's start-up on the menu against the real embedded backend: the device
// login, the version check, the currencies, the profile mirror both ways with its revisions,
// account creation and the saved account's login, and play without a backend kept for the next
// sign-in.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/credential_store.h"
#include "online/pending_backend_calls.h"
#include "online/profile_lineage.h"
#include "profile/user_data_json.h"
#include "services/offline_client_api.h"
#include "sign_in_fixture.h"

namespace torchward {
namespace {

using testing::Device;
using testing::StoredProfile;
using testing::TemporaryDirectory;

// Drives whole menu sign-ins frame by frame against a backend whose files sit in a test's folder,
// so devices built on the same folder meet the same accounts. The usual path is a Device,
// UseEmbeddedBackend, OpenMenu, then frames until a condition holds; a saved name or password
// meant to steer the login must be set before OpenMenu. Results are read from the static fields of
// PlayFabLogin, from the device's own files and from the remote copy. Those statics and
// UserSettingsRepository::Instance() are shared by the whole process, so the tests keep one Device
// alive at a time and use Restart for a new start of the same device.
class PlayFabSignInTest : public ::testing::Test {
 protected:
  // Being a fixture member, it outlives the devices that a test body builds on it. GoogleTest
  // makes a new fixture for each test, so no account carries over to the next one.
  TemporaryDirectory backendFolder;
};

TEST_F(PlayFabSignInTest, AFirstStartSignsInByDeviceReadsTheCurrenciesAndPushesTheLocalProfile) {
  Device device(backendFolder.Path());
  device.UseEmbeddedBackend();
  device.OpenMenu();
  // Checked ahead of the wait for the sign-in: once the version matches, the panel is hidden and
  // its text becomes "All OK".
  EXPECT_TRUE(device.Shown(device.panelVersion));
  EXPECT_EQ(device.VersionText(), "Checking your Torchward version...");
  EXPECT_TRUE(device.Shown(device.panelName)) << "no display name yet";

  ASSERT_TRUE(device.SignedInAndReconciled());
  // The push has its own answer; waiting for it makes sure that the remote read below finds a copy
  // that has landed.
  ASSERT_TRUE(device.FramesUntilLogged("Successfully updated user data"));
  EXPECT_FALSE(device.Shown(device.panelVersion));
  EXPECT_EQ(device.VersionText(), "All OK");
  EXPECT_TRUE(PlayFabLogin::isRightVersion);
  EXPECT_EQ(PlayFabLogin::dailyVideoCount, 3) << "the backend's daily videos";
  EXPECT_GE(device.menuInits, 1);
  EXPECT_EQ(device.Logged("No Ancestor"), 1u);
  // The id of the signed-in player and the id whose copy was reconciled must be the same, or a
  // profile would be mirrored to the wrong account.
  EXPECT_EQ(device.Login().Link()._playFabPlayerIdCache, PlayFabLogin::reconciledPlayFabId);

  const GetUserDataResult remote = device.RemoteUserData();
  ASSERT_TRUE(remote.Data.contains("UserData"));
  EXPECT_EQ(UserDataFromJson(remote.Data.at("UserData").Value), device.Profile());
  // The pushed revision is the one in the local lineage file. A later sign-in compares the two to
  // tell whether the remote copy is an ancestor of the local profile.
  EXPECT_EQ(remote.Data.at("UserDataRevision").Value,
            std::to_string(LoadProfileLineage(device.game.dataDir.Path()).revision));

  // The device keeps its account: the next start signs in as the same player.
  const std::string player = PlayFabLogin::reconciledPlayFabId;
  // The id was copied out first because the next sign-in sets the static again; reading only the
  // static afterwards would leave nothing to compare with.
  device.Restart();
  device.OpenMenu();
  ASSERT_TRUE(device.SignedInAndReconciled());
  EXPECT_EQ(PlayFabLogin::reconciledPlayFabId, player);
}

TEST_F(PlayFabSignInTest, AnotherVersionBlocksTheCurrenciesAndTheRemoteProfile) {
  Device device(backendFolder.Path());
  // The config is changed before the backend starts: a version other than the game's own, and the
  // text that the version panel must then show.
  device.UseEmbeddedBackend([](BackendConfig& config) {
    config.TitleData["VersionAnd"] = "2.0";
    config.TitleData["Problem"] = "Update the game";
  });
  // A marker: a currency read would replace the gems with the backend's balance, so a 7 that
  // survives shows that none took place.
  device.Profile().gems = 7;
  UserSettingsRepository::Instance().Save();
  device.OpenMenu();
  ASSERT_TRUE(device.FramesUntil([&] { return device.VersionText() == "Update the game"; }));
  // One more frame gives an answer wrongly requested along with the version a chance to arrive
  // before the checks that nothing changed.
  device.game.Frame();
  EXPECT_TRUE(device.Shown(device.panelVersion));
  EXPECT_FALSE(PlayFabLogin::isRightVersion);
  EXPECT_EQ(PlayFabLogin::dailyVideoCount, 0);
  EXPECT_EQ(device.Profile().gems, 7) << "no currencies read";
  EXPECT_TRUE(PlayFabLogin::reconciledPlayFabId.empty()) << "no remote profile";
  // A save is pushed only once reconciledPlayFabId is set, and it is still empty here, so this
  // save must stay on the device.
  UserSettingsRepository::Instance().Save();
  EXPECT_TRUE(device.RemoteUserData().Data.empty()) << "nor is the profile pushed";
}

// Only a saved user name with a stored password signs in by account; else by device, which
// here is the only login that can succeed.
TEST_F(PlayFabSignInTest, ASavedAccountNeedsBothItsNameAndItsStoredPassword) {
  struct Case {
    const char* username;
    const char* password;
    bool byDevice;
  };
  for (const Case c : {Case{"ghost", "", true}, Case{"", "ghosts secret", true},
                       Case{"ghost", "ghosts secret", false}}) {
    SCOPED_TRACE(std::string(c.username) + "/" + c.password);
    // Each case gets a backend folder of its own instead of the fixture's, so no case finds
    // players left by the one before.
    TemporaryDirectory folder;
    Device device(folder.Path());
    device.Profile().username = c.username;
    UserSettingsRepository::Instance().Save();
    ASSERT_TRUE(device.game.credentials->Set(UserSettingsRepository::kPasswordKey, c.password));
    // Storing an empty password succeeds but must count as having none; that is what sends the
    // first case to the device login.
    EXPECT_EQ(device.Login().HasStoredPassword(), *c.password != '\0');
    device.UseEmbeddedBackend();
    device.OpenMenu();
    if (c.byDevice) {
      EXPECT_TRUE(device.SignedInAndReconciled());
    } else {
      // No account named "ghost" was ever made, so this refusal is the proof that the login went
      // by account and did not fall back to the device.
      ASSERT_TRUE(device.FramesUntil([&] { return !device.popups.empty(); }));
      EXPECT_EQ(device.popups, std::vector<std::string>{"Account not found"});
    }
  }
}

// Two devices share one account: the copy with more play wins, whichever device has it.
TEST_F(PlayFabSignInTest, TheNewerCopyWinsBothWaysAndPlayWithoutTheBackendIsKept) {
  {
    // The inner block ends this device before the second is built, since both would work on the
    // same profile singleton and login statics.
    Device first(backendFolder.Path());
    first.UseEmbeddedBackend();
    first.OpenMenu();
    ASSERT_TRUE(first.SignedInAndReconciled());
    first.Login().SingInNewAccountPlayFab("alice", "correct horse", "alice@example.org");
    ASSERT_TRUE(first.FramesUntil([&] { return first.formsClosed == 1; }));
    EXPECT_EQ(first.accountMessages,
              std::vector<std::string>{"Account added, now you will preserve all your content."});
    EXPECT_TRUE(first.game.log.Contains("username: alice"));
    EXPECT_TRUE(first.game.log.Contains("email: alice@example.org"));
    for (const std::string& line : first.game.log.Texts()) {
      EXPECT_EQ(line.find("correct horse"), std::string::npos) << "the password is never logged";
    }
    EXPECT_EQ(first.game.credentials->Get(UserSettingsRepository::kPasswordKey), "correct horse");
    // Read back from the file on disk, not from the profile in memory, because what matters is
    // what was written.
    const UserData stored = StoredProfile(first.game.DataFile("userData.bin"));
    EXPECT_EQ(stored.username, "alice");
    EXPECT_EQ(stored.password, "") << "the password never stands in the profile";
    first.Profile().coins = 500;
    UserSettingsRepository::Instance().Save();
    // The push is answered in later frames, so the remote copy is read again until it holds the
    // 500 coins. Leaving the block sooner could end the device before its push landed.
    ASSERT_TRUE(first.FramesUntil([&] {
      return UserDataFromJson(first.RemoteUserData().Data["UserData"].Value).coins == 500;
    }));
  }

  // A second device with the saved account signs in by it: its own few coins, gathered before it
  // ever met the account, are added to the account's copy rather than lost.
  Device second(backendFolder.Path());
  // Saved before any backend is in place and before the menu opens, so the coins count as play
  // from before the first sign-in and the name is there to choose the account login.
  second.Profile().username = "alice";
  second.Profile().coins = 3;
  UserSettingsRepository::Instance().Save();
  ASSERT_TRUE(second.game.credentials->Set(UserSettingsRepository::kPasswordKey, "correct horse"));
  second.UseEmbeddedBackend();
  second.OpenMenu();
  ASSERT_TRUE(second.SignedInAndReconciled());
  // This device never agreed on a copy with the account, so both sides count as gains from 0: 500
  // remote and 3 local give 503.
  ASSERT_TRUE(second.FramesUntil([&] { return second.Profile().coins == 503; }));

  // It plays with no backend: the play stays on the device, the run's post is kept for the
  // account it was made on.
  const std::string account = PlayFabLogin::reconciledPlayFabId;
  // The same device folder starts again, this time with a client that reaches no backend.
  second.Restart(std::make_shared<OfflineClientApi>(second.game.runtime.Queue()));
  second.OpenMenu();
  second.game.Frame();
  second.Profile().coins = 900;
  UserSettingsRepository::Instance().Save();
  second.Login().UpdatePlayerStatistics(40);
  second.game.Frame();
  second.game.Frame();
  // No sign-in succeeds in this start, yet the kept post names the account the device met earlier.
  // That owner is what stops the run from being posted to someone else.
  EXPECT_EQ(PendingBackendCalls(second.game.dataDir.Path()).Load().statistics,
            (std::vector<PendingStatistic>{{"WeeklyCoins", 40, account}}));

  // Back online, its copy is the newer one: pushed over the remote one, and the post sent once.
  second.Restart();
  second.OpenMenu();
  ASSERT_TRUE(second.SignedInAndReconciled());
  ASSERT_TRUE(second.FramesUntilLogged("Complete"));
  // Both sides last agreed on 503 and the remote copy still holds 503, so only the local side
  // moved, to 900. It is pushed as it is, with no merge.
  ASSERT_TRUE(second.FramesUntil([&] {
    return UserDataFromJson(second.RemoteUserData().Data["UserData"].Value).coins == 900;
  }));
  EXPECT_EQ(second.Profile().coins, 900);
  EXPECT_EQ(second.BoardValue("WeeklyCoins"), 40);
  // The file goes away once nothing is owed.
  EXPECT_FALSE(std::filesystem::exists(second.game.DataFile("pending-backend.json")));
  // A further start would send the post again if it had been left among the pending calls.
  second.Restart();
  second.OpenMenu();
  ASSERT_TRUE(second.SignedInAndReconciled());
  EXPECT_EQ(second.BoardValue("WeeklyCoins"), 40) << "sent once only";
}

// The version check has already passed for the device's player here, so the panel login itself
// must lead to a reconciliation for the new account.
TEST_F(PlayFabSignInTest, AnAccountPanelLoginAfterTheVersionMatchedReconcilesThatAccountsCopy) {
  Device device(backendFolder.Path());
  device.UseEmbeddedBackend();
  device.OpenMenu();
  ASSERT_TRUE(device.SignedInAndReconciled());
  const std::string devicePlayer = PlayFabLogin::reconciledPlayFabId;
  // Another account, made elsewhere, with much play behind it.
  device.Ask<LoginResult>([](ClientApi& api, auto onResult, auto onError) {
    api.LoginWithAndroidDeviceID({"another-device", true}, onResult, onError);
  });
  // The name is attached to whichever player the client is signed in as, so this has to follow the
  // login of the other device above.
  device.Ask<AddUsernamePasswordResult>([](ClientApi& api, auto onResult, auto onError) {
    api.AddUsernamePassword({"bob", "bobs secret", "bob@example.org"}, onResult, onError);
  });
  UserData bobs = UserSettingsRepository::FreshProfile();
  bobs.coins = 4321;
  // Written straight through the client, past the profile mirror, with a revision but no line.
  // Nothing in it marks the copy as descending from this device's profile.
  device.Ask<UpdateUserDataResult>([&](ClientApi& api, auto onResult, auto onError) {
    api.UpdateUserData({{{"UserData", UserDataToJson(bobs)}, {"UserDataRevision", "1000"}}},
                       onResult, onError);
  });

  device.Login().AuthenticateWithPlayFabClient("bob", "bobs secret");
  // Both halves are needed: the id may be empty while the new login is under way, and until then
  // it may still be the device player's.
  ASSERT_TRUE(device.FramesUntil([&] {
    return !PlayFabLogin::reconciledPlayFabId.empty() &&
           PlayFabLogin::reconciledPlayFabId != devicePlayer;
  }));
  EXPECT_EQ(device.Profile().coins, 4321) << "bob's copy is the newer";
  // The lineage file must follow the switch as well. Were it still to name the device's player,
  // the next sign-in as bob would treat the local profile as another account's.
  const ProfileLineage lineage = LoadProfileLineage(device.game.dataDir.Path());
  EXPECT_EQ(lineage.account, PlayFabLogin::reconciledPlayFabId);
  ASSERT_TRUE(AgreedProfile(lineage));
  EXPECT_EQ(AgreedProfile(lineage)->coins, 4321) << "both sides agree on bob's copy";
}

TEST_F(PlayFabSignInTest, AccountCreationAndRecoveryTellThePlayerOnTheMenu) {
  Device device(backendFolder.Path());
  device.UseEmbeddedBackend();
  device.OpenMenu();
  ASSERT_TRUE(device.SignedInAndReconciled());
  // Another player holds the name "carol" and the address of the second try.
  device.Ask<LoginResult>([](ClientApi& api, auto onResult, auto onError) {
    api.LoginWithAndroidDeviceID({"carols-phone", true}, onResult, onError);
  });
  device.Ask<AddUsernamePasswordResult>([](ClientApi& api, auto onResult, auto onError) {
    api.AddUsernamePassword({"carol", "carols secret", "carol@example.org"}, onResult, onError);
  });
  // The calls above left the client signed in as the other phone. Logging in by device again
  // brings back this device's player, for whom the accounts below are requested.
  device.Login().AuthenticateWithPlayFab();
  ASSERT_TRUE(device.FramesUntil([&] { return device.backend->IsClientLoggedIn(); }));
  device.game.Frame();

  struct Case {
    const char* username;
    const char* email;
    const char* popup;
  };
  // Each case collides in one field only: the first takes carol's name with a free address, the
  // second a free name with carol's address. Each popup is thus tied to its own cause.
  for (const Case c : {Case{"carol", "dave@example.org", "The user name is taken"},
                       Case{"dave", "carol@example.org", "Email not avaliable"}}) {
    SCOPED_TRACE(c.username);
    // Without this the popup of the first case would end the wait of the second at once.
    device.popups.clear();
    device.Login().SingInNewAccountPlayFab(c.username, "daves secret", c.email);
    ASSERT_TRUE(device.FramesUntil([&] { return !device.popups.empty(); }));
    EXPECT_EQ(device.popups, std::vector<std::string>{c.popup});
    EXPECT_EQ(device.Profile().username, "") << "a refused account changes nothing";
    EXPECT_EQ(device.game.credentials->Get(UserSettingsRepository::kPasswordKey), std::nullopt);
  }

  device.Login().RecoverPassword("carol@example.org");
  // The list is still empty at this point because the refusals above went to popups, so the first
  // entry must come from the recovery.
  ASSERT_TRUE(device.FramesUntil([&] { return !device.accountMessages.empty(); }));
  EXPECT_EQ(
      device.accountMessages,
      std::vector<std::string>{"Email sent, follow the instructions to recover your password"});
  // The embedded backend leaves its mail in this folder. is_empty throws if the folder does not
  // exist, so a mail never written fails the test in either case.
  EXPECT_FALSE(std::filesystem::is_empty(backendFolder.Path() / "outbox"));

  device.OpenGame();
  device.Login().SingInNewAccountPlayFab("carol", "daves secret", "dave@example.org");
  ASSERT_TRUE(
      device.FramesUntil([&] { return device.LoggedContaining("user name is taken") > 0; }));
  // The one popup left is from the second case above, as the list was last cleared at its start.
  EXPECT_EQ(device.popups.size(), 1u) << "the game screen only logs";
}

TEST_F(PlayFabSignInTest, AProfilePushThatCannotGoIsOwedAndSentAtTheNextSignIn) {
  Device device(backendFolder.Path());
  device.UseEmbeddedBackend();
  device.OpenMenu();
  ASSERT_TRUE(device.SignedInAndReconciled());
  // Lets the first push finish while the backend is still there, so the later wait for a second
  // such line cannot be met by this one.
  ASSERT_TRUE(device.FramesUntilLogged("Successfully updated user data"));
  // The connection goes: the push of this save is owed.
  auto embedded = device.backend;
  // The client is swapped under the running game without a Restart, so the connection drops after
  // the player was reconciled.
  device.game.runtime.Services().Provide<ClientApi>(
      std::make_shared<OfflineClientApi>(device.game.runtime.Queue()));
  device.Profile().coins = 333;
  UserSettingsRepository::Instance().Save();
  device.Login().SetUserData();
  const std::filesystem::path data = device.game.dataDir.Path();
  ASSERT_TRUE(device.FramesUntil(
      [&] { return PendingBackendCalls(data).Load().profileRevision.has_value(); }));
  // What is owed is noted as a revision number, which must match the one in the lineage file; the
  // profile itself stays in its own file.
  EXPECT_EQ(PendingBackendCalls(data).Load().profileRevision, LoadProfileLineage(data).revision);

  // Back, the menu's sign-in sends it.
  device.game.runtime.Services().Provide<ClientApi>(embedded);
  device.OpenMenu();
  // The count of 2 asks for a new push, since the line from the first sign-in is already in the
  // log.
  ASSERT_TRUE(device.FramesUntilLogged("Successfully updated user data", 2));
  EXPECT_FALSE(PendingBackendCalls(data).Load().profileRevision);
  EXPECT_EQ(UserDataFromJson(device.RemoteUserData().Data["UserData"].Value).coins, 333);
}

// The embedded backend's file is unusable: the game plays on offline and loses nothing.
TEST_F(PlayFabSignInTest, WithTheBackendUnavailableTheGameGoesOnAndSendsWhatItOwesLater) {
  // The bad bytes must be in place before UseEmbeddedBackend, which would otherwise start with a
  // usable database.
  testing::WriteBytes(backendFolder.Path() / "backend.sqlite", "not a database at all");
  Device device(backendFolder.Path());
  device.UseEmbeddedBackend();
  device.OpenMenu();
  ASSERT_TRUE(device.FramesUntil([&] { return device.LoggedContaining("playing offline") > 0; }));
  device.Login().UpdatePlayerStatisticsRookie(25);
  device.Profile().coins = 61;
  UserSettingsRepository::Instance().Save();
  // The failed post reaches the pending file only in a later frame, so the file is polled;
  // restarting before that could lose the run.
  ASSERT_TRUE(device.FramesUntil(
      [&] { return !PendingBackendCalls(device.game.dataDir.Path()).Load().statistics.empty(); }));
  EXPECT_TRUE(device.popups.empty()) << "an unavailable backend is not the player's concern";
  EXPECT_FALSE(PlayFabLogin::isRightVersion);
  device.Login().EscValidateName();
  EXPECT_FALSE(device.Shown(device.panelName)) << "an offline player may close the name panel";
  EXPECT_FALSE(device.Profile().registeredPlayfabName) << "and is asked again next time";
  EXPECT_EQ(StoredProfile(device.game.DataFile("userData.bin")).coins, 61);

  // Removed before Restart, so that the new start can create a working, empty database in its
  // place.
  std::filesystem::remove(backendFolder.Path() / "backend.sqlite");
  device.Restart();
  device.OpenMenu();
  ASSERT_TRUE(device.SignedInAndReconciled());
  ASSERT_TRUE(device.FramesUntilLogged("Complete"));
  // The device had met no account when the run was made, so the post goes to the player created by
  // this first sign-in.
  EXPECT_EQ(device.BoardValue("RookieScore"), 25);
  EXPECT_EQ(device.Profile().coins, 61);
  // The new backend holds no copy of the profile, so the local one with its 61 coins becomes the
  // remote one.
  ASSERT_TRUE(device.FramesUntil([&] {
    return UserDataFromJson(device.RemoteUserData().Data["UserData"].Value).coins == 61;
  }));
}

}  // namespace
}  // namespace torchward
