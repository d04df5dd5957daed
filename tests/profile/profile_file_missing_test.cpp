#include <gtest/gtest.h>

#include "engine/log.h"
#include "profile/profile_file.h"
#include "profile/user_settings_repository.h"
#include "support/game_fixture.h"

namespace torchward {
namespace {

using testing::StoredProfile;
using testing::TemporaryDirectory;

// Asking for a profile that is not there yet is not damage: nothing is kept aside, nothing
// is logged, and the first save writes the file.
TEST(ProfileFile, LoadingAMissingFileDoesNotBlockTheFirstSave) {
  engine::LogCapture log;
  TemporaryDirectory folder;
  ProfileFile file(folder.Path());
  EXPECT_FALSE(file.Load());
  UserData profile = UserSettingsRepository::FreshProfile();
  profile.coins = 7;
  EXPECT_TRUE(file.Save(profile));
  EXPECT_EQ(StoredProfile(file.FilePath()).coins, 7);
  EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Texts());
}

}  // namespace
}  // namespace torchward
