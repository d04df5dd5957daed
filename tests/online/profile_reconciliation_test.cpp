// Which copy of the profile a sign-in keeps: the remote one only when it is the account's own
// and newer, so that play on this device is never overwritten by an older copy; and the file
// that keeps the local revision.
#include "online/profile_reconciliation.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "engine/log.h"
#include "services/client_api.h"
#include "support/temporary_directory.h"
#include "support/world_fixture.h"

namespace torchward {
namespace {

struct Case {
  const char* what;
  std::optional<std::string> remoteProfile;
  std::optional<std::string> remoteRevision;
  ProfileRevision local;
  ProfileSyncDecision expected;
};

TEST(ProfileReconciliation, KeepsTheCopyWithMorePlayOfTheAccount) {
  const ProfileSync take = ProfileSync::kTakeRemote;
  const ProfileSync push = ProfileSync::kPushLocal;
  const Case cases[] = {
      {"no remote copy: the local one becomes it",
       std::nullopt,
       std::nullopt,
       {7, "P1"},
       {push, 7}},
      {"no remote copy, never reconciled", std::nullopt, std::nullopt, {3, ""}, {push, 3}},
      {"remote newer", "{}", "12", {7, "P1"}, {take, 12}},
      {"remote older: played offline", "{}", "5", {7, "P1"}, {push, 7}},
      {"the same revision", "{}", "7", {7, "P1"}, {push, 7}},
      {"another account's copy replaces the local profile", "{}", "2", {7, "P2"}, {take, 2}},
      {"a profile never reconciled takes the account's copy", "{}", "2", {7, ""}, {take, 2}},
      {"a copy without its revision counts as 0", "{}", std::nullopt, {0, "P1"}, {push, 0}},
      {"an unreadable revision counts as 0", "{}", "many", {4, "P1"}, {push, 4}},
      {"a negative revision counts as 0", "{}", "-9", {4, "P1"}, {push, 4}},
      {"a revision with trailing text counts as 0", "{}", "99x", {4, "P1"}, {push, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::map<std::string, UserDataRecord> remote;
    if (c.remoteProfile) {
      remote[kUserDataKey] = {*c.remoteProfile};
    }
    if (c.remoteRevision) {
      remote[kUserDataRevisionKey] = {*c.remoteRevision};
    }
    EXPECT_EQ(ReconcileProfile(remote, c.local, "P1"), c.expected);
  }
}

TEST(ProfileReconciliation, ReadsOnlyWholeNumbersAsRevisions) {
  EXPECT_EQ(ParseRevision("0"), 0);
  EXPECT_EQ(ParseRevision("9007199254740993"), 9007199254740993);
  for (const char* bad : {"", " 1", "1 ", "+1", "-1", "1.5", "99999999999999999999"}) {
    EXPECT_EQ(ParseRevision(bad), std::nullopt) << bad;
  }
}

TEST(ProfileRevisionFile, IsKeptAndADamagedOneCountsFromNothing) {
  testing::TemporaryDirectory folder;
  EXPECT_EQ(LoadProfileRevision(folder.Path()), ProfileRevision{});
  StoreProfileRevision(folder.Path(), {41, "P1"});
  EXPECT_EQ(LoadProfileRevision(folder.Path()), (ProfileRevision{41, "P1"}));
  for (const char* damaged : {"", "41", "{\"revision\": -3, \"account\": \"P1\"}",
                              "{\"revision\": \"41\", \"account\": \"P1\"}", "{\"revision\": 4}"}) {
    SCOPED_TRACE(damaged);
    testing::WriteBytes(folder.Path() / "profile-revision.json", damaged);
    engine::LogCapture log;
    EXPECT_EQ(LoadProfileRevision(folder.Path()), ProfileRevision{});
    EXPECT_EQ(log.Texts(engine::LogLevel::kWarning).size(), 1u);
  }
}

}  // namespace
}  // namespace torchward
