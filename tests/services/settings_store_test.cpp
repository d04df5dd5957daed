// The player's settings file: defaults without one, values read back, the last good copy kept
// and standing in for a damaged file, members of the wrong kind, members the game does not
// know, and writes that are atomic.
#include "services/settings_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/system_files.h"
#include "support/file_call_faults.h"
#include "support/temporary_directory.h"

namespace torchward {
namespace {

using engine::FileCall;
using Json = nlohmann::json;

// The volume of 0.3 differs from the values the tests save later, which shows whether settings
// came from this text or from a save.
constexpr const char* kServerSettings =
    R"({"backendUrl": "https://play.example.org:8443", "titleId": "TW01", "musicVolume": 0.3})";
// What Backend() must give for kServerSettings; the two have to be changed together.
const BackendSettings kServer{"https://play.example.org:8443", "TW01", ""};

// Ways a settings file is damaged: none of them can say where the player plays.
const std::vector<std::string>& Damages() {
  // The last three entries are valid JSON, but a backend member has the wrong kind, and that
  // damages the file as a whole. A volume of the wrong kind costs only that volume.
  static const std::vector<std::string> damages = {
      "{\"backendUrl\": \"https://play.example.org:8443\",",  // cut short
      "[0.2, 0.5]",
      "",
      "\xff\xfe",
      R"({"backendUrl": 8443, "titleId": "TW01"})",
      R"({"backendUrl": "http://h", "titleId": ["TW01"]})",
      R"({"backendCaFile": null, "titleId": "TW01"})",
  };
  return damages;
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return folder.Path() / SettingsStore::kFileName; }
  // The old content is replaced, and the stream is closed when the statement ends, so a store made
  // next sees the whole text.
  void Write(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }
  static std::string Read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }
  std::filesystem::path LastGood() const {
    // The suffix is added to the full file name, which puts the copy in the same folder as the
    // settings file.
    return File().string() + SettingsStore::kLastGoodSuffix;
  }
  // The names of the folder's files other than the settings file and its last good copy.
  std::vector<std::string> OtherFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
      if (entry.path() != File() && entry.path() != LastGood()) {
        names.push_back(entry.path().filename().string());
      }
    }
    // A directory is listed in no particular order, so sorting keeps the result the same from run
    // to run.
    std::sort(names.begin(), names.end());
    return names;
  }
  void EmptyTheFolder() const {
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
      // remove_all also takes away a folder standing in the settings file's place, which one of
      // the tests creates.
      std::filesystem::remove_all(entry.path());
    }
  }
  // Looks at everything logged since the fixture was made or the log was last cleared; a test that
  // loops over cases has to clear it to judge one case alone.
  bool Warned() const { return !log.Texts(engine::LogLevel::kWarning).empty(); }
  bool WarnedOf(const std::string& text) const {
    for (const std::string& line : log.Texts(engine::LogLevel::kWarning)) {
      if (line.find(text) != std::string::npos) {
        return true;
      }
    }
    return false;
  }

  engine::LogCapture log;
  testing::TemporaryDirectory folder;
};

TEST_F(SettingsStoreTest, WithoutAFileTheDefaultsHoldAndAChangeIsReadBackByTheNextStart) {
  {
    // The block ends the first store, so the next one can only learn the values from the file.
    SettingsStore store(File());
    EXPECT_EQ(store.Values(), GameSettings{});
    EXPECT_FALSE(std::filesystem::exists(File())) << "nothing written before a change";
    store.Change({.musicVolume = 0.3f, .effectsVolume = 0.f, .videosEnabled = false});
  }
  const SettingsStore next(File());
  EXPECT_FLOAT_EQ(next.Values().musicVolume, 0.3f);
  EXPECT_FLOAT_EQ(next.Values().effectsVolume, 0.f);
  EXPECT_FALSE(next.Values().videosEnabled);
  EXPECT_FALSE(Warned());
}

TEST_F(SettingsStoreTest, EachWholeReadAndEachSaveIsKeptAsTheLastGoodCopy) {
  Write(kServerSettings);
  SettingsStore store(File());
  // Nothing has been changed yet: constructing the store is enough to make the copy, and it
  // matches the file byte for byte.
  EXPECT_EQ(Read(LastGood()), kServerSettings) << "read whole";
  store.Change({.musicVolume = 0.8f});
  EXPECT_EQ(Read(LastGood()), Read(File())) << "saved";
  EXPECT_FLOAT_EQ(Json::parse(Read(LastGood()))["musicVolume"].get<float>(), 0.8f);
  EXPECT_FALSE(Warned());

  // No file is the defaults, the game's own backend among them: an older copy must not
  // bring a server back after the player removed the file.
  std::filesystem::remove(File());
  // Constructing this temporary store with the file gone is also what removes the old copy, as the
  // next line checks.
  EXPECT_EQ(SettingsStore(File()).Backend(), BackendSettings{});
  EXPECT_FALSE(std::filesystem::exists(LastGood()));
}

// Damage never moves the player to another backend: the last good settings stand in, the file
// is put back from them, and the damaged bytes are kept aside.
TEST_F(SettingsStoreTest, ADamagedFileGivesWayToTheLastGoodSettings) {
  for (const std::string& bytes : Damages()) {
    SCOPED_TRACE(::testing::PrintToString(bytes));
    EmptyTheFolder();
    Write(kServerSettings);
    // The save makes the file and its copy alike. A volume of 0.4 with videos off differs from the
    // text written above, so the checks below can tell the last save from the first read.
    SettingsStore(File()).Change({.musicVolume = 0.4f, .videosEnabled = false});
    const std::string good = Read(File());
    Write(bytes);
    // Drops what the preparation logged, so the warning found below comes from the store that
    // meets the damage.
    log.Clear();

    SettingsStore store(File());

    EXPECT_EQ(store.Backend(), kServer);
    EXPECT_FLOAT_EQ(store.Values().musicVolume, 0.4f);
    EXPECT_FALSE(store.Values().videosEnabled);
    EXPECT_EQ(Read(File()), good) << "the file is the last good one again";
    // Exactly one extra file may appear: the damaged bytes kept aside, with no temporary file
    // beside it.
    const std::vector<std::string> aside = OtherFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(aside[0].starts_with("settings.json.damaged-")) << aside[0];
    EXPECT_EQ(Read(folder.Path() / aside[0]), bytes);
    EXPECT_TRUE(WarnedOf("using the last good settings from " + LastGood().string()))
        << ::testing::PrintToString(log.Texts());

    // After the repair the store saves as usual, unlike one that found no good copy.
    store.Change({.musicVolume = 0.5f});
    const SettingsStore next(File());
    EXPECT_FLOAT_EQ(next.Values().musicVolume, 0.5f);
    EXPECT_EQ(next.Backend(), kServer);
  }
}

// With no good copy (or a damaged one) nothing can tell which backend the player was on, so
// the game reaches none, and the file waits, untouched, for the player to mend it.
TEST_F(SettingsStoreTest, ADamagedFileWithNoGoodCopyLeavesTheBackendUnknownAndTheFileAsItIs) {
  // Both loops together give 2 x 7 = 14 cases, each in an emptied folder.
  for (const bool damagedCopy : {false, true}) {
    for (const std::string& bytes : Damages()) {
      SCOPED_TRACE(::testing::PrintToString(bytes) + (damagedCopy ? " and a damaged copy" : ""));
      EmptyTheFolder();
      if (damagedCopy) {
        // This copy is cut short and cannot be parsed, so it must count for no more than a missing
        // one.
        std::ofstream(LastGood(), std::ios::binary) << "{\"backendUrl\": ";
      }
      Write(bytes);
      log.Clear();

      SettingsStore store(File());
      // `unknown` is not the same as default settings: those stand for the game's own backend,
      // which would be a guess here.
      EXPECT_TRUE(store.Backend().unknown);
      EXPECT_EQ(store.Values(), GameSettings{});
      store.Change({.musicVolume = 0.5f});
      EXPECT_FLOAT_EQ(store.Values().musicVolume, 0.5f) << "for this session";
      EXPECT_EQ(Read(File()), bytes);
      EXPECT_TRUE(OtherFiles().empty()) << ::testing::PrintToString(OtherFiles());
      EXPECT_TRUE(WarnedOf("playing offline")) << ::testing::PrintToString(log.Texts());
      // Read again after the change, to show that neither a new file nor a good copy was left
      // behind by it.
      EXPECT_TRUE(SettingsStore(File()).Backend().unknown) << "and so at the next start";
    }
  }
}

// The stand-in holds even when the damaged bytes can be copied nowhere, but then nothing may
// replace them.
TEST_F(SettingsStoreTest, ADamagedFileThatCannotBeKeptAsideIsNeverWrittenOver) {
  Write(kServerSettings);
  SettingsStore(File()).Change({.musicVolume = 0.4f});
  Write("{\"backendUrl\": ");
  // The faults are set up after the good copy and the damage are in place, so they strike only
  // what the store does.
  testing::FileCallFaults faults;
  // Linking and creating are both refused, so neither way of keeping the damaged bytes is left.
  faults.Fail(FileCall::kLink, "damaged");
  faults.Fail(FileCall::kCreate, "damaged");

  SettingsStore store(File());
  EXPECT_EQ(store.Backend(), kServer);
  EXPECT_FLOAT_EQ(store.Values().musicVolume, 0.4f);
  // The change must stay off the disk: the damaged file holds the only copy of those bytes.
  store.Change({.musicVolume = 0.9f});

  EXPECT_EQ(Read(File()), "{\"backendUrl\": ");
  EXPECT_TRUE(OtherFiles().empty());
  EXPECT_TRUE(WarnedOf("cannot be kept aside")) << ::testing::PrintToString(log.Texts());
}

TEST_F(SettingsStoreTest, AMemberOfTheWrongKindFallsBackAloneAndVolumesAreClamped) {
  Write(R"({"musicVolume": "loud", "effectsVolume": 3.5, "videosEnabled": false})");
  const SettingsStore store(File());
  EXPECT_FLOAT_EQ(store.Values().musicVolume, GameSettings{}.musicVolume);
  // Volumes are held to the range 0 to 1, so 3.5 becomes 1 here and -2 becomes 0 below.
  EXPECT_FLOAT_EQ(store.Values().effectsVolume, 1.f);
  EXPECT_FALSE(store.Values().videosEnabled);
  EXPECT_TRUE(Warned());
  EXPECT_TRUE(OtherFiles().empty()) << "the file is not damaged as a whole";

  Write(R"({"effectsVolume": -2})");
  EXPECT_FLOAT_EQ(SettingsStore(File()).Values().effectsVolume, 0.f);
}

TEST_F(SettingsStoreTest, MembersTheGameDoesNotKnowSurviveASave) {
  Write(R"({"windowScale": [2, "x"], "musicVolume": 0.4})");
  SettingsStore store(File());
  store.Change({.musicVolume = 0.9f});
  // The saved file is parsed and compared by member, so the test does not depend on how the save
  // orders or spaces its text.
  const Json saved = Json::parse(Read(File()));
  EXPECT_EQ(saved["windowScale"], Json::parse(R"([2, "x"])"));
  EXPECT_FLOAT_EQ(saved["musicVolume"].get<float>(), 0.9f);
}

TEST_F(SettingsStoreTest, TheBackendMembersAreReadAsWrittenAndASaveKeepsThem) {
  Write(R"({"backendUrl": "https://play.example.org:8443", "titleId": "TW01",)"
        R"( "backendCaFile": "/etc/torchward/ca.pem", "musicVolume": 0.4})");
  const BackendSettings expected{"https://play.example.org:8443", "TW01", "/etc/torchward/ca.pem"};
  SettingsStore store(File());
  EXPECT_EQ(store.Backend(), expected);
  store.Change({.musicVolume = 0.7f});
  const SettingsStore next(File());
  EXPECT_EQ(next.Backend(), expected);
  EXPECT_FLOAT_EQ(next.Values().musicVolume, 0.7f);
  EXPECT_FALSE(Warned());

  Write(R"({"musicVolume": 0.4})");
  // The last good copy still names a server, but this file is whole, so its missing members mean
  // the defaults and are not filled in from the copy.
  EXPECT_EQ(SettingsStore(File()).Backend(), BackendSettings{}) << "absent: the game's own";
}

TEST_F(SettingsStoreTest, AFailedWriteLeavesTheLastFileWholeAndKeepsTheValuesForTheSession) {
  SettingsStore(File()).Change({.musicVolume = 0.6f});
  const std::string before = Read(File());
  SettingsStore store(File());
  testing::FileCallFaults faults;
  // The disk is reported full only after `store` has read the file, so it is the save below that
  // fails.
  faults.Fail(FileCall::kWrite, "", std::make_error_code(std::errc::no_space_on_device));
  store.Change({.musicVolume = 0.1f});
  EXPECT_EQ(Read(File()), before);
  EXPECT_EQ(Read(LastGood()), before) << "the last good copy is the file on disk";
  EXPECT_TRUE(OtherFiles().empty()) << "no temporary file is left behind";
  EXPECT_FLOAT_EQ(store.Values().musicVolume, 0.1f);
  EXPECT_FALSE(log.Texts(engine::LogLevel::kError).empty());
}

TEST_F(SettingsStoreTest, AFolderInThePlaceOfTheFileIsNeitherMovedNorWrittenOver) {
  for (const bool goodCopy : {false, true}) {
    SCOPED_TRACE(goodCopy ? "a good copy" : "no good copy");
    EmptyTheFolder();
    if (goodCopy) {
      // The copy is written directly, because no store can have saved here: the settings path is
      // about to become a folder.
      std::ofstream(LastGood(), std::ios::binary) << kServerSettings;
    }
    std::filesystem::create_directory(File());
    SettingsStore store(File());
    const BackendSettings unknown{"", "", "", true};
    // The good copy stands in for a folder just as for a damaged file; without one the backend is
    // unknown.
    EXPECT_EQ(store.Backend(), goodCopy ? kServer : unknown);
    // A save that replaced the path would show in the next check, and one that moved the folder
    // aside in the check after it.
    store.Change({.musicVolume = 0.2f});
    EXPECT_TRUE(std::filesystem::is_directory(File()));
    EXPECT_TRUE(OtherFiles().empty());
    EXPECT_TRUE(Warned());
  }
}

}  // namespace
}  // namespace torchward
