// The care taken of the profile file: atomic saves with a backup of the previous file, and a
// damaged file that is kept aside (never deleted, never overwritten) while the game goes on
// with the backup or a fresh profile.
#include "profile/profile_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "engine/system_files.h"
#include "profile/coin_manager.h"
#include "profile/profile_fixtures.h"
#include "profile/user_settings_repository.h"
#include "support/file_call_faults.h"
#include "support/game_fixture.h"

namespace torchward {
namespace {

using engine::FileCall;
using testing::FileCallFaults;
using testing::GameFixture;
using testing::ReadBytes;
using testing::SharedFixture;
using testing::StoredProfile;
using testing::StoreProfile;
using testing::TemporaryDirectory;
using testing::WriteBytes;

std::string Fixture(const char* name) {
  const std::optional<std::string> bytes = ReadBytes(SharedFixture(std::string("nrbf/") + name));
  EXPECT_TRUE(bytes) << name;
  return bytes.value_or("");
}

// The names of the files in a folder, sorted.
std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::filesystem::path> DamagedFiles(const std::filesystem::path& folder,
                                                const std::string& of = "userData\\.bin") {
  const std::regex kName(of + R"(\.damaged-\d{8}T\d{6}Z(-\d+)?)");
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (std::regex_match(entry.path().filename().string(), kName)) {
      found.push_back(entry.path());
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

UserData ProfileWithCoins(int coins) {
  UserData profile = UserSettingsRepository::FreshProfile();
  profile.coins = coins;
  return profile;
}

struct Damage {
  const char* what;
  std::string bytes;
};

std::vector<Damage> Damages() {
  const std::string veteran = Fixture("veteran.bin");
  std::mt19937 random(7);
  std::string noise(700, '\0');
  for (char& byte : noise) {
    byte = static_cast<char>(random() & 0xFF);
  }
  std::string flipped = veteran;
  flipped[22] = static_cast<char>(0xFF);  // the library name's length runs past the end
  return {
      {"cut in half", veteran.substr(0, veteran.size() / 2)},
      {"last byte missing", veteran.substr(0, veteran.size() - 1)},
      {"random bytes", noise},
      {"empty", ""},
      {"text", "{\"coins\": 5}"},
      {"a flipped length", flipped},
  };
}

TEST(ProfileFile, EachSaveKeepsThePreviousFileAsTheBackup) {
  engine::LogCapture log;
  TemporaryDirectory folder;
  ProfileFile file(folder.Path());
  EXPECT_FALSE(file.Exists());
  UserData profile = UserSettingsRepository::FreshProfile();
  ASSERT_TRUE(file.Save(profile));
  EXPECT_EQ(FilesIn(folder.Path()), (std::vector<std::string>{"userData.bin"}));

  for (int coins = 1; coins <= 3; ++coins) {
    profile.coins = coins;
    ASSERT_TRUE(file.Save(profile));
    EXPECT_EQ(StoredProfile(file.FilePath()).coins, coins);
    EXPECT_EQ(StoredProfile(file.BackupPath()).coins, coins - 1);
    EXPECT_EQ(FilesIn(folder.Path()),
              (std::vector<std::string>{"userData.bin", "userData.bin.bak"}))
        << "no temporary file stays behind";
  }
  ASSERT_TRUE(file.Load());
  EXPECT_EQ(file.Load()->coins, 3);
  EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Texts());
}

// The folder also keeps the account's credentials when the desktop has no keyring.
TEST(ProfileFile, TheFirstSaveMakesAPrivateDataDirectory) {
  engine::LogCapture log;
  TemporaryDirectory folder;
  const std::filesystem::path directory = folder.Path() / "share" / "torchward";
  ProfileFile file(directory);
  ASSERT_TRUE(file.Save(UserSettingsRepository::FreshProfile()));
  EXPECT_EQ(ReadBytes(file.FilePath()), Fixture("fresh.bin"));
  using std::filesystem::perms;
  EXPECT_EQ(std::filesystem::status(directory).permissions() & perms::all, perms::owner_all);
  EXPECT_EQ(std::filesystem::status(file.FilePath()).permissions() & perms::all,
            perms::owner_read | perms::owner_write);
}

TEST(ProfileFile, TheFileNeverHoldsThePassword) {
  engine::LogCapture log;
  TemporaryDirectory folder;
  ProfileFile file(folder.Path());
  UserData profile = UserSettingsRepository::FreshProfile();
  profile.password = "hunter2";
  ASSERT_TRUE(file.Save(profile));
  EXPECT_EQ(StoredProfile(file.FilePath()).password, "");
  EXPECT_EQ(ReadBytes(file.FilePath())->find("hunter2"), std::string::npos);
}

TEST(ProfileFile, ADamagedFileIsKeptAsideByteForByte) {
  for (const Damage& damage : Damages()) {
    SCOPED_TRACE(damage.what);
    engine::LogCapture log;
    TemporaryDirectory folder;
    ProfileFile file(folder.Path());
    WriteBytes(file.FilePath(), damage.bytes);

    EXPECT_FALSE(file.Load());
    EXPECT_FALSE(file.Exists());
    const auto damaged = DamagedFiles(folder.Path());
    ASSERT_EQ(damaged.size(), 1u) << ::testing::PrintToString(FilesIn(folder.Path()));
    EXPECT_EQ(ReadBytes(damaged[0]), damage.bytes);
    const auto errors = log.Texts(engine::LogLevel::kError);
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(log.Texts());
    EXPECT_NE(errors[0].find(damaged[0].string()), std::string::npos) << errors[0];

    // The next save writes a new file and leaves the damaged one alone.
    ASSERT_TRUE(file.Save(UserSettingsRepository::FreshProfile()));
    EXPECT_EQ(ReadBytes(damaged[0]), damage.bytes);
    EXPECT_FALSE(std::filesystem::exists(file.BackupPath()))
        << "the damaged file is not taken as the backup";
  }
}

TEST(ProfileFile, DamageTwiceInOneSecondKeepsBothFiles) {
  engine::LogCapture log;
  TemporaryDirectory folder;
  ProfileFile file(folder.Path());
  WriteBytes(file.FilePath(), "first");
  EXPECT_FALSE(file.Load());
  WriteBytes(file.FilePath(), "second");
  EXPECT_FALSE(file.Load());
  std::vector<std::string> kept;
  for (const auto& path : DamagedFiles(folder.Path())) {
    kept.push_back(ReadBytes(path).value_or("?"));
  }
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"first", "second"}));
}

TEST(ProfileFile, TheBackupStandsInForADamagedFile) {
  for (const Damage& damage : Damages()) {
    SCOPED_TRACE(damage.what);
    engine::LogCapture log;
    TemporaryDirectory folder;
    ProfileFile file(folder.Path());
    WriteBytes(file.BackupPath(), Fixture("veteran.bin"));
    WriteBytes(file.FilePath(), damage.bytes);

    const std::optional<UserData> loaded = file.Load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, test::FixtureJson("veteran.json"));
    ASSERT_EQ(DamagedFiles(folder.Path()).size(), 1u);
    EXPECT_EQ(ReadBytes(DamagedFiles(folder.Path())[0]), damage.bytes);
    EXPECT_EQ(ReadBytes(file.BackupPath()), Fixture("veteran.bin"));
    // The recovered profile is the profile file again, so the next load finds it.
    EXPECT_EQ(ReadBytes(file.FilePath()), Fixture("veteran.bin"));
    EXPECT_EQ(ProfileFile(folder.Path()).Load(), loaded);
  }
}

TEST(ProfileFile, WhenTheBackupIsDamagedTooBothAreKept) {
  engine::LogCapture log;
  TemporaryDirectory folder;
  ProfileFile file(folder.Path());
  WriteBytes(file.BackupPath(), "not a backup");
  WriteBytes(file.FilePath(), "not a profile");
  EXPECT_FALSE(file.Load());
  ASSERT_EQ(DamagedFiles(folder.Path()).size(), 1u);
  EXPECT_EQ(ReadBytes(DamagedFiles(folder.Path())[0]), "not a profile");
  // The damaged backup is kept aside as well, so no later save can replace it.
  const auto keptBackups = DamagedFiles(folder.Path(), "userData\\.bin\\.bak");
  ASSERT_EQ(keptBackups.size(), 1u);
  EXPECT_EQ(ReadBytes(keptBackups[0]), "not a backup");
  EXPECT_FALSE(ReadBytes(file.BackupPath()));
  EXPECT_EQ(log.Texts(engine::LogLevel::kError).size(), 2u)
      << ::testing::PrintToString(log.Texts());
}

// A save killed after it made the backup but before it wrote the new file leaves the backup as
// a second name of the file. The next backup step then renames between two names of one file,
// which does nothing and reports success: its staging name must not stay behind.
TEST(ProfileFile, ASaveAfterOneKilledBeforeWritingLeavesOnlyTheFileAndItsBackup) {
  engine::LogCapture log;
  TemporaryDirectory folder;
  ProfileFile file(folder.Path());
  StoreProfile(file.FilePath(), ProfileWithCoins(1));
  std::filesystem::create_hard_link(file.FilePath(), file.BackupPath());
  ASSERT_TRUE(file.Load());

  for (int coins = 2; coins <= 3; ++coins) {
    ASSERT_TRUE(file.Save(ProfileWithCoins(coins)));
    EXPECT_EQ(FilesIn(folder.Path()),
              (std::vector<std::string>{"userData.bin", "userData.bin.bak"}));
    EXPECT_EQ(StoredProfile(file.FilePath()).coins, coins);
    EXPECT_EQ(StoredProfile(file.BackupPath()).coins, coins - 1);
  }
}

// Once the new file is renamed into place the save has happened; a folder that cannot be
// flushed afterwards leaves only the rename's surviving a power loss in doubt.
TEST(ProfileFile, ASaveStandsWhenOnlyTheFolderFlushFails) {
  engine::LogCapture log;
  TemporaryDirectory folder;
  ProfileFile file(folder.Path());
  ASSERT_TRUE(file.Save(ProfileWithCoins(1)));
  FileCallFaults calls;
  calls.Fail(FileCall::kFlushFolder);

  EXPECT_TRUE(file.Save(ProfileWithCoins(2)));

  EXPECT_EQ(StoredProfile(file.FilePath()).coins, 2);
  EXPECT_EQ(StoredProfile(file.BackupPath()).coins, 1);
  EXPECT_TRUE(log.Texts(engine::LogLevel::kError).empty()) << ::testing::PrintToString(log.Texts());
  const std::vector<std::string> warnings = log.Texts(engine::LogLevel::kWarning);
  ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(log.Texts());
  EXPECT_NE(warnings[0].find(file.FilePath().string()), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("durability"), std::string::npos) << warnings[0];
}

// A save killed after it linked the backup's staging name leaves that name. The next start
// clears it away; the file and the backup it came between still stand.
TEST(ProfileFileHolder, AtStartUpTheStagingNameOfAKilledSaveIsRemoved) {
  GameFixture game;
  WriteBytes(game.DataFile("userData.bin"), Fixture("veteran.bin"));
  WriteBytes(game.DataFile("userData.bin.bak"), Fixture("fresh.bin"));
  std::filesystem::create_hard_link(game.DataFile("userData.bin"),
                                    game.DataFile("userData.bin.bak.new"));

  EXPECT_EQ(UserSettingsRepository::Instance().UserData.coins, 12345);
  EXPECT_EQ(FilesIn(game.dataDir.Path()),
            (std::vector<std::string>{"userData.bin", "userData.bin.bak"}));
  EXPECT_EQ(ReadBytes(game.DataFile("userData.bin.bak")), Fixture("fresh.bin"));
  EXPECT_TRUE(game.log.Contains("Removed " + game.DataFile("userData.bin.bak.new").string() +
                                ", which an interrupted save of the profile left behind"))
      << ::testing::PrintToString(game.log.Texts());
}

// Through the profile holder: whatever the damage, the screen ends up with a usable profile,
// and the damaged bytes are still on disk.
TEST(ProfileFileHolder, ADamagedFileGivesAFreshProfileAndIsKept) {
  for (const Damage& damage : Damages()) {
    SCOPED_TRACE(damage.what);
    GameFixture game;
    WriteBytes(game.DataFile("userData.bin"), damage.bytes);
    const UserData& profile = UserSettingsRepository::Instance().UserData;
    EXPECT_EQ(profile, UserSettingsRepository::FreshProfile());
    EXPECT_TRUE(game.log.Contains("Saving fresh data"));
    EXPECT_EQ(ReadBytes(game.DataFile("userData.bin")), Fixture("fresh.bin"));
    const auto damaged = DamagedFiles(game.dataDir.Path());
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(ReadBytes(damaged[0]), damage.bytes);
  }
}

TEST(ProfileFileHolder, AProfileRecoveredFromTheBackupLastsIntoTheNextScreen) {
  GameFixture game;
  WriteBytes(game.DataFile("userData.bin.bak"), Fixture("veteran.bin"));
  WriteBytes(game.DataFile("userData.bin"), Fixture("veteran.bin").substr(0, 300));
  EXPECT_EQ(UserSettingsRepository::Instance().UserData.coins, 12345);
  EXPECT_FALSE(game.log.Contains("Saving fresh data"));
  game.NextScreen();
  EXPECT_EQ(UserSettingsRepository::Instance().UserData.coins, 12345);
  CoinManager::Instance().ModifyUserCoins(5);
  game.NextScreen();
  EXPECT_EQ(UserSettingsRepository::Instance().UserData.coins, 12350);
  EXPECT_EQ(StoredProfile(game.DataFile("userData.bin.bak")).coins, 12345);
}

// A well-formed graph of something else takes the same care as a damaged file (one changed
// byte in the class name reads that way): it is kept aside, the backup is tried, and with no
// backup a fresh profile takes its place.
TEST(ProfileFileHolder, AGraphThatIsNotAProfileIsKeptAsideAndReplaced) {
  // Header (root 1), the root as a plain string object, message end.
  const std::string notAProfile(
      "\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00"
      "\x06\x01\x00\x00\x00\x05hello\x0B",
      29);
  GameFixture game;
  WriteBytes(game.DataFile("userData.bin"), notAProfile);
  EXPECT_EQ(UserSettingsRepository::Instance().UserData, UserSettingsRepository::FreshProfile());
  EXPECT_EQ(ReadBytes(game.DataFile("userData.bin")), Fixture("fresh.bin"));
  const auto kept = DamagedFiles(game.dataDir.Path());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(ReadBytes(kept[0]), notAProfile);
}

TEST(ProfileFileHolder, AChangedClassNameStillGivesWayToTheBackup) {
  std::string renamed = Fixture("veteran.bin");
  const std::size_t at = renamed.find("UserData");
  ASSERT_NE(at, std::string::npos);
  renamed[at + 5] = 'b';  // "UserDbta": a valid graph, but not a profile any more
  GameFixture game;
  WriteBytes(game.DataFile("userData.bin.bak"), Fixture("veteran.bin"));
  WriteBytes(game.DataFile("userData.bin"), renamed);
  EXPECT_EQ(UserSettingsRepository::Instance().UserData.coins, 12345);
  CoinManager::Instance().ModifyUserCoins(1);
  CoinManager::Instance().ModifyUserCoins(1);
  EXPECT_EQ(StoredProfile(game.DataFile("userData.bin")).coins, 12347);
  EXPECT_EQ(ReadBytes(DamagedFiles(game.dataDir.Path()).at(0)), renamed);
}

// Even root cannot write below a regular file, so this runs everywhere.
TEST(ProfileFileHolder, WithNoWritableDataDirectoryTheGameGoesOnInMemory) {
  GameFixture game;
  WriteBytes(game.DataFile("blocker"), "a file, not a folder");
  engine::Paths::SetDataDirectory(game.DataFile("blocker") / "torchward");
  UserSettingsRepository& holder = UserSettingsRepository::Instance();
  EXPECT_EQ(holder.UserData, UserSettingsRepository::FreshProfile());
  EXPECT_TRUE(game.log.Contains("Saving fresh data"));
  const auto errors = game.log.Texts(engine::LogLevel::kError);
  ASSERT_EQ(errors.size(), 2u) << ::testing::PrintToString(game.log.Texts());
  EXPECT_EQ(errors[1].rfind("Cannot save the profile", 0), 0u) << errors[1];

  game.log.Clear();
  CoinManager::Instance().ModifyUserCoins(30);
  EXPECT_EQ(holder.UserData.coins, 30);
  EXPECT_EQ(game.log.Texts(engine::LogLevel::kError).size(), 1u);
}

// Nothing can be made, linked or renamed in the data directory, as in a read-only folder.
TEST(ProfileFileHolder, AReadOnlyDataDirectoryKeepsTheFileAndTheGameGoesOn) {
  for (const bool damaged : {false, true}) {
    SCOPED_TRACE(damaged ? "damaged file" : "good file");
    GameFixture game;
    const std::string bytes =
        damaged ? Fixture("veteran.bin").substr(0, 500) : Fixture("veteran.bin");
    WriteBytes(game.DataFile("userData.bin"), bytes);
    FileCallFaults readOnly;
    for (const FileCall call : {FileCall::kCreate, FileCall::kLink, FileCall::kRename}) {
      readOnly.Fail(call, "", std::make_error_code(std::errc::read_only_file_system));
    }
    UserSettingsRepository& holder = UserSettingsRepository::Instance();
    EXPECT_EQ(holder.UserData.coins, damaged ? 0 : 12345);
    CoinManager::Instance().ModifyUserCoins(-45);
    EXPECT_EQ(holder.UserData.coins, damaged ? -45 : 12300);
    EXPECT_FALSE(game.log.Texts(engine::LogLevel::kError).empty());
    EXPECT_EQ(ReadBytes(game.DataFile("userData.bin")), bytes);
    EXPECT_EQ(FilesIn(game.dataDir.Path()), (std::vector<std::string>{"userData.bin"}));
  }
}

// When no copy of a damaged file can be made, it is the only place its bytes live: no save
// may replace it, on this screen or the next, until a copy can be kept.
TEST(ProfileFileHolder, ADamagedFileThatCannotBeKeptAsideIsNeverSavedOver) {
  struct Case {
    const char* what;
    std::vector<FileCall> failing;
  };
  // The copy is a hard link, else the bytes written anew; a file that cannot be read can
  // only be renamed.
  const Case cases[] = {
      {"damaged bytes", {FileCall::kLink, FileCall::kCreate}},
      {"unreadable", {FileCall::kRead, FileCall::kLink, FileCall::kRename}},
  };
  const std::string damaged = Fixture("veteran.bin").substr(0, 500);
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.what);
    GameFixture game;
    WriteBytes(game.DataFile("userData.bin"), damaged);
    FileCallFaults faults;
    for (const FileCall call : entry.failing) {
      // Reads fail for the profile file; the rest only where the damaged copy would go.
      faults.Fail(call, call == FileCall::kRead ? "userData.bin" : "damaged");
    }

    EXPECT_EQ(UserSettingsRepository::Instance().UserData, UserSettingsRepository::FreshProfile());
    const std::vector<std::string> errors = game.log.Texts(engine::LogLevel::kError);
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& line) {
      return line.find("cannot be kept aside; it will not be saved over") != std::string::npos;
    })) << ::testing::PrintToString(errors);
    CoinManager::Instance().ModifyUserCoins(7);
    game.NextScreen();
    CoinManager::Instance().ModifyUserCoins(7);
    EXPECT_EQ(ReadBytes(game.DataFile("userData.bin")), damaged);
    EXPECT_EQ(FilesIn(game.dataDir.Path()), (std::vector<std::string>{"userData.bin"}))
        << "not even the backup holds the damaged bytes";

    // Once a copy can be kept, the damaged bytes move aside and the game saves again.
    faults.Heal();
    game.NextScreen();
    CoinManager::Instance().ModifyUserCoins(7);
    EXPECT_EQ(StoredProfile(game.DataFile("userData.bin")).coins, 7);
    const auto kept = DamagedFiles(game.dataDir.Path());
    ASSERT_EQ(kept.size(), 1u) << ::testing::PrintToString(FilesIn(game.dataDir.Path()));
    EXPECT_EQ(ReadBytes(kept[0]), damaged);
  }
}

}  // namespace
}  // namespace torchward
