// Which copy of the profile a sign-in keeps: nothing a player saw saved is dropped, a fresh or
// restored profile never outranks the account's copy, and two copies that both moved on are
// merged; and the file that keeps the local profile's lineage.
#include "online/profile_reconciliation.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/log.h"
#include "profile/user_data_json.h"
#include "profile/user_settings_repository.h"
#include "services/client_api.h"
#include "support/temporary_directory.h"
#include "support/world_fixture.h"

namespace torchward {
namespace {

// Puts one remote copy, one lineage and one local profile at a time through ReconcileProfile and
// checks whether it pushes, takes, merges or finds both in step. Small builders make the inputs,
// and the table test turns the remote part into backend records first, so ReadRemoteCopy is
// exercised on the way. The player signing in is "P1" throughout: a lineage naming "P2" belongs to
// another account, and an empty account means never reconciled. The last two tests cover what the
// decision rests on, the parsing of revisions and the lineage file, where bad input must yield no
// revision or an empty lineage.
UserData WithCoins(int coins, int gems = 0) {
  UserData profile = UserSettingsRepository::FreshProfile();
  profile.coins = coins;
  profile.gems = gems;
  return profile;
}

// Copies built here have 0 gems while the table's local profile has 33, so a comparison that
// counted gems would never find two copies in step.
std::string Json(int coins) {
  return UserDataToJson(WithCoins(coins));
}

// Each part can be missing on its own, and an unset part means that the backend has no such
// record, which is not the same as an empty text.
struct Remote {
  std::optional<std::string> profile;
  std::optional<std::string> revision;
  std::optional<std::string> line;
};

Remote R(std::optional<std::string> profile = std::nullopt,
         std::optional<std::string> revision = std::nullopt,
         std::optional<std::string> line = std::nullopt) {
  return {std::move(profile), std::move(revision), std::move(line)};
}

// An empty line with no agreed profile stands for the file of an older game, which leaves only the
// revisions to compare.
ProfileLineage L(std::int64_t revision, std::string account, std::string line,
                 std::optional<std::string> agreed = std::nullopt) {
  ProfileLineage lineage;
  lineage.revision = revision;
  lineage.account = std::move(account);
  lineage.line = std::move(line);
  lineage.agreed = std::move(agreed);
  return lineage;
}

// coinsAfter is set only for kTakeRemote and kMerge; for the other actions the decision must carry
// no profile.
struct Case {
  const char* what;
  Remote remote;
  ProfileLineage lineage;
  int localCoins;
  ProfileSync action;
  std::optional<int> coinsAfter = std::nullopt;  // of the profile taken or merged
  // True where the local play belongs to another account and may be unsent: 55 coins against an
  // agreed 10, or no agreed profile to compare with.
  bool keepLocalAside = false;
};

TEST(ProfileReconciliation, KeepsEveryCopysPlay) {
  using enum ProfileSync;
  const std::string ours = "line-of-this-device";
  // A merge adds what each side gained to the agreed copy: with 100 agreed, 150 remote and 130
  // local, 100 + 50 + 30 = 180; with 20 agreed, 40 and 90 give 20 + 20 + 70 = 110. A remote copy
  // of the same line is an ancestor only if its revision is not above the local one, so revision 5
  // against 7 is pushed over, while 9 against 7 is merged.
  const Case cases[] = {
      {"no remote copy: the local one becomes it", R(), L(7, "P1", ours, Json(10)), 10, kPushLocal},
      {"no remote copy, never reconciled", R(), L(3, "", "", std::nullopt), 10, kPushLocal},
      {"a revision with no profile is no copy", R(std::nullopt, "9"), L(3, "P1", ours), 10,
       kPushLocal},
      {"a remote copy that is not a profile is no copy", R("not json", "9"), L(3, "P1", ours), 10,
       kPushLocal},
      {"the same play, only the gems differ", R(Json(10), "2", "elsewhere"),
       L(7, "P1", ours, Json(4)), 10, kInStep},
      {"a copy pushed from this line is an ancestor of the local profile", R(Json(40), "5", ours),
       L(7, "P1", ours, Json(40)), 90, kPushLocal},
      {"a copy of this line with a higher revision is not taken for an ancestor",
       R(Json(40), "9", ours), L(7, "P1", ours, Json(20)), 90, kMerge, 110},
      {"only the local side moved since they agreed", R(Json(20), "1", "elsewhere"),
       L(7, "P1", ours, Json(20)), 60, kPushLocal},
      {"only the remote side moved since they agreed", R(Json(150), "1", "elsewhere"),
       L(7, "P1", ours, Json(20)), 20, kTakeRemote, 150},
      {"both moved: the coins each gained are added", R(Json(150), "30", "elsewhere"),
       L(7, "P1", ours, Json(100)), 130, kMerge, 180},
      {"a fresh profile after a lost file takes the account's copy back",
       R(Json(150), "3", "old-line"), L(12, "P1", "new-line", Json(0)), 0, kTakeRemote, 150},
      {"a profile restored from its backup takes the newer copy", R(Json(150), "12", "old-line"),
       L(11, "P1", "new-line", Json(120)), 120, kTakeRemote, 150},
      {"a fresh profile played offline before its first sign-in is merged",
       R(Json(150), "3", "elsewhere"), L(2, "", ours, Json(0)), 30, kMerge, 180},
      {"another account's copy, missing its revision, replaces a profile in step", R(Json(70)),
       L(7, "P2", ours, Json(10)), 10, kTakeRemote, 70},
      {"another account's copy: unsent play is kept aside for its account", R(Json(70), "2"),
       L(7, "P2", ours, Json(10)), 55, kTakeRemote, 70, true},
      {"another account's copy, an older file: the local play is kept aside", R(Json(70), "2"),
       L(7, "P2", "", std::nullopt), 10, kTakeRemote, 70, true},
      {"an older file never reconciled takes the account's copy", R(Json(70)), L(7, "", ""), 10,
       kTakeRemote, 70},
      {"an older file: the remote copy newer", R(Json(70), "12"), L(7, "P1", ""), 10, kTakeRemote,
       70},
      {"an older file: the remote copy older", R(Json(70), "5"), L(7, "P1", ""), 10, kPushLocal},
      {"an older file: a copy without its revision counts as 0", R(Json(70)), L(0, "P1", ""), 10,
       kPushLocal},
      {"an older file: an unreadable revision counts as 0", R(Json(70), "many"), L(4, "P1", ""), 10,
       kPushLocal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the parts that are set become records, so a missing key reaches ReadRemoteCopy as a
    // missing key and not as an empty value.
    std::map<std::string, UserDataRecord> data;
    if (c.remote.profile) {
      data[kUserDataKey] = {*c.remote.profile};
    }
    if (c.remote.revision) {
      data[kUserDataRevisionKey] = {*c.remote.revision};
    }
    if (c.remote.line) {
      data[kUserDataLineKey] = {*c.remote.line};
    }
    const UserData local = WithCoins(c.localCoins, 33);
    const ProfileSyncDecision decision =
        ReconcileProfile(ReadRemoteCopy(data), c.lineage, local, "P1");
    EXPECT_EQ(decision.action, c.action);
    EXPECT_EQ(decision.keepLocalAside, c.keepLocalAside);
    // Stops the case on a mismatch, which also makes it sound to dereference coinsAfter below
    // whenever the decision holds a profile.
    ASSERT_EQ(decision.profile.has_value(), c.coinsAfter.has_value());
    if (decision.profile) {
      EXPECT_EQ(decision.profile->coins, *c.coinsAfter);
      EXPECT_EQ(decision.profile->gems, 33) << "the gems are the backend balance's";
    }
  }
}

// 9007199254740993 is 2^53 + 1, which a double cannot hold, so it fails if the number ever passes
// through floating point. The row of nines is beyond 64 bits and must be refused, not clamped or
// wrapped.
TEST(ProfileReconciliation, ReadsOnlyWholeNumbersAsRevisions) {
  EXPECT_EQ(ParseRevision("0"), 0);
  EXPECT_EQ(ParseRevision("9007199254740993"), 9007199254740993);
  for (const char* bad : {"", " 1", "1 ", "+1", "-1", "1.5", "99999999999999999999"}) {
    EXPECT_EQ(ParseRevision(bad), std::nullopt) << bad;
  }
}

TEST(ProfileLineageFile, IsKeptAndADamagedOneCountsFromNothing) {
  testing::TemporaryDirectory folder;
  EXPECT_EQ(LoadProfileLineage(folder.Path()), ProfileLineage{});
  ProfileLineage kept = L(41, "P1", "abc", Json(5));
  // The builder leaves this field at its default; setting it makes the comparison after loading
  // cover it too.
  kept.counted = "owned";
  StoreProfileLineage(folder.Path(), kept);
  EXPECT_EQ(LoadProfileLineage(folder.Path()), kept);
  EXPECT_EQ(AgreedProfile(kept)->coins, 5);
  // The file of an older game: a revision and an account only.
  testing::WriteBytes(folder.Path() / "profile-revision.json",
                      R"({"revision": 41, "account": "P1"})");
  // An older file is valid, not damaged: its revision and account are kept, while the line stays
  // empty and nothing counts as agreed.
  EXPECT_EQ(LoadProfileLineage(folder.Path()), L(41, "P1", ""));
  // One bad field voids the whole file. Even where revision 4 and account "P1" are readable, an
  // "agreed" of the wrong type gives an empty lineage and not a half-filled one.
  for (const char* damaged : {"", "41", "{\"revision\": -3, \"account\": \"P1\"}",
                              "{\"revision\": \"41\", \"account\": \"P1\"}", "{\"revision\": 4}",
                              "{\"revision\": 4, \"account\": \"P1\", \"agreed\": 5}"}) {
    SCOPED_TRACE(damaged);
    testing::WriteBytes(folder.Path() / "profile-revision.json", damaged);
    // A new capture for each text, so the count of one warning belongs to that text alone.
    engine::LogCapture log;
    EXPECT_EQ(LoadProfileLineage(folder.Path()), ProfileLineage{});
    EXPECT_EQ(log.Texts(engine::LogLevel::kWarning).size(), 1u);
  }
}

}  // namespace
}  // namespace torchward
