// The merge of two copies of the profile that both moved on from the one they last shared.
#include "profile/profile_merge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "profile/user_settings_repository.h"

namespace torchward {
namespace {

// Checks the three-way merge of a player profile: an agreed base, this device's copy and the other
// device's copy. Each merge test starts its copies from the same base, edits them separately and
// passes base, local and remote in that order, since the result depends on what changed against
// the base. The last test covers the comparisons, where two copies can differ in content yet match
// in what the player owns.
UserData Agreed() {
  UserData profile = UserSettingsRepository::FreshProfile();
  profile.coins = 100;
  profile.language = 0;
  profile.heroUpgrades = {{"Knight", 2}};
  return profile;
}

TEST(ProfileMerge, AddsTheCoinsEachSideGainedOrSpentAndKeepsWhatEitherBought) {
  UserData local = Agreed();
  local.coins = 30;  // bought an upgrade for 70
  local.heroUpgrades = {{"Knight", 3}};
  local.weaponsBought.push_back("Excalibur");
  local.tutorialDone = true;
  local.gems = 12;
  UserData remote = Agreed();
  remote.coins = 160;  // gathered 60 on the other device
  remote.heroUpgrades = {{"Knight", 2}, {"Wizard", 1}};
  remote.enemiesBought.push_back("Minotaur");
  remote.gems = 99;

  const UserData merged = MergeProfiles(Agreed(), local, remote);
  // Both changes are applied to the base: 100 + (30 - 100) + (160 - 100) = 90. Taking either
  // side's total would lose the other's spending or gains.
  EXPECT_EQ(merged.coins, 90);
  // The higher Knight level, 3 over 2, survives, and the Wizard known to just one side is added.
  // Vector equality also fixes the order.
  EXPECT_EQ(merged.heroUpgrades, (std::vector<HeroUpgrades>{{"Knight", 3}, {"Wizard", 1}}));
  EXPECT_NE(std::find(merged.weaponsBought.begin(), merged.weaponsBought.end(), "Excalibur"),
            merged.weaponsBought.end());
  EXPECT_NE(std::find(merged.enemiesBought.begin(), merged.enemiesBought.end(), "Minotaur"),
            merged.enemiesBought.end());
  EXPECT_TRUE(merged.tutorialDone);
  EXPECT_EQ(merged.gems, 12) << "the local gems, which the backend's balance wrote";
  EXPECT_EQ(merged.password, "");
}

TEST(ProfileMerge, OtherFieldsKeepTheSideThatChangedThem) {
  struct Case {
    const char* what;
    int localLanguage;
    int remoteLanguage;
    int merged;
  };
  const Case cases[] = {
      {"changed here", 1, 0, 1},
      {"changed there", 0, 1, 1},
      {"changed on both: this device's choice", 1, 2, 1},
      {"changed on neither", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UserData local = Agreed();
    local.language = c.localLanguage;
    UserData remote = Agreed();
    remote.language = c.remoteLanguage;
    EXPECT_EQ(MergeProfiles(Agreed(), local, remote).language, c.merged);
  }
}

TEST(ProfileMerge, CoinsNeverGoBelowNothing) {
  UserData local = Agreed();
  local.coins = 0;
  UserData remote = Agreed();
  remote.coins = 20;
  // The summed changes give 100 - 100 - 80 = -80, which must come out as 0 because both devices
  // spent the same coins.
  EXPECT_EQ(MergeProfiles(Agreed(), local, remote).coins, 0);
}

TEST(ProfileMerge, TheSameContentLeavesTheGemsAndPasswordAside) {
  UserData a = Agreed();
  UserData b = Agreed();
  b.gems = 40;
  b.password = "";
  a.password = std::string();
  EXPECT_TRUE(SameProfileContent(a, b));
  EXPECT_EQ(OwnedPart(a), OwnedPart(b));
  // Language counts as content but not as owned, so this one change separates the two comparisons;
  // the coins changed below then make the owned parts differ too.
  b.language = 1;
  EXPECT_FALSE(SameProfileContent(a, b));
  EXPECT_EQ(OwnedPart(a), OwnedPart(b)) << "a language is not something the player owns";
  b.coins = 1;
  EXPECT_NE(OwnedPart(a), OwnedPart(b));
}

}  // namespace
}  // namespace torchward
