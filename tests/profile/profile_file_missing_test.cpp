#include <gtest/gtest.h>

#include "engine/log.h"
#include "profile/coin_manager.h"
#include "profile/profile_file.h"
#include "profile/profile_fixtures.h"
#include "profile/user_settings_repository.h"
#include "support/game_fixture.h"

namespace torchward {
namespace {

using testing::GameFixture;
using testing::ReadBytes;
using testing::StoredProfile;
using testing::TemporaryDirectory;
using testing::WriteBytes;

std::string Veteran() {
  return test::ReadFixtureText("veteran.bin");
}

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

// Only the backup is left (the file was deleted, or lost with a failing disk). It holds the
// player's progress: a fresh profile in its place would push it out at the second save.
TEST(ProfileFile, AMissingFileGivesWayToItsBackup) {
  engine::LogCapture log;
  TemporaryDirectory folder;
  ProfileFile file(folder.Path());
  WriteBytes(file.BackupPath(), Veteran());
  EXPECT_TRUE(file.Exists());

  const std::optional<UserData> loaded = file.Load();

  ASSERT_TRUE(loaded);
  EXPECT_EQ(*loaded, test::FixtureJson("veteran.json"));
  EXPECT_EQ(ReadBytes(file.FilePath()), Veteran()) << "the backup is the profile file again";
  EXPECT_EQ(ReadBytes(file.BackupPath()), Veteran());
  EXPECT_TRUE(log.Texts(engine::LogLevel::kError).empty()) << ::testing::PrintToString(log.Texts());
  const std::vector<std::string> warnings = log.Texts(engine::LogLevel::kWarning);
  ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(log.Texts());
  EXPECT_NE(warnings[0].find(file.BackupPath().string()), std::string::npos) << warnings[0];
}

TEST(ProfileFileHolder, AProfileLeftOnlyInTheBackupOutlastsTheNextSaves) {
  GameFixture game;
  WriteBytes(game.DataFile("userData.bin.bak"), Veteran());
  EXPECT_EQ(UserSettingsRepository::Instance().UserData.coins, 12345);
  EXPECT_FALSE(game.log.Contains("Saving fresh data"));
  CoinManager::Instance().ModifyUserCoins(1);
  CoinManager::Instance().ModifyUserCoins(1);
  EXPECT_EQ(StoredProfile(game.DataFile("userData.bin")).coins, 12347);
  EXPECT_EQ(StoredProfile(game.DataFile("userData.bin.bak")).coins, 12346);
}

// A backup that does not decode either is kept aside, as a damaged file is, so that the
// fresh profile's saves cannot replace it.
TEST(ProfileFile, AMissingFileWithAnUnreadableBackupKeepsTheBackupAside) {
  engine::LogCapture log;
  TemporaryDirectory folder;
  ProfileFile file(folder.Path());
  const std::string damaged = Veteran().substr(0, 300);
  WriteBytes(file.BackupPath(), damaged);

  EXPECT_FALSE(file.Load());

  EXPECT_FALSE(file.Exists());
  std::vector<std::filesystem::path> kept;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    kept.push_back(entry.path());
  }
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].filename().string().rfind("userData.bin.bak.damaged-", 0), 0u) << kept[0];
  EXPECT_EQ(ReadBytes(kept[0]), damaged);
  EXPECT_EQ(log.Texts(engine::LogLevel::kError).size(), 1u)
      << ::testing::PrintToString(log.Texts());
  EXPECT_TRUE(file.Save(UserSettingsRepository::FreshProfile()));
  EXPECT_EQ(ReadBytes(kept[0]), damaged);
}

}  // namespace
}  // namespace torchward
