// The player's settings file: defaults without one, values read back, damaged files kept aside,
// members of the wrong kind, members the game does not know, and writes that are atomic.
#include "services/settings_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/log.h"
#include "support/temporary_directory.h"

namespace torchward {
namespace {

using Json = nlohmann::json;

class SettingsStoreTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return folder.Path() / SettingsStore::kFileName; }
  void Write(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }
  static std::string Read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }
  // The names of the folder's files other than the settings file itself.
  std::vector<std::string> OtherFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
      if (entry.path() != File()) {
        names.push_back(entry.path().filename().string());
      }
    }
    return names;
  }
  bool Warned() const { return !log.Texts(engine::LogLevel::kWarning).empty(); }

  engine::LogCapture log;
  testing::TemporaryDirectory folder;
};

TEST_F(SettingsStoreTest, WithoutAFileTheDefaultsHoldAndAChangeIsReadBackByTheNextStart) {
  {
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

TEST_F(SettingsStoreTest, ADamagedFileIsKeptAsideWithItsBytesAndTheDefaultsAreUsed) {
  const char* damaged[] = {"{\"musicVolume\": 0.2,", "[0.2, 0.5]", "", "\xff\xfe"};
  for (const char* bytes : damaged) {
    SCOPED_TRACE(::testing::PrintToString(std::string(bytes)));
    Write(bytes);
    log.Clear();
    SettingsStore store(File());
    EXPECT_EQ(store.Values(), GameSettings{});
    EXPECT_FALSE(std::filesystem::exists(File()));
    const std::vector<std::string> aside = OtherFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(aside[0].starts_with("settings.json.damaged-")) << aside[0];
    EXPECT_EQ(Read(folder.Path() / aside[0]), bytes);
    EXPECT_TRUE(Warned());

    store.Change({.musicVolume = 0.5f});
    EXPECT_FLOAT_EQ(SettingsStore(File()).Values().musicVolume, 0.5f) << "a fresh file";
    std::filesystem::remove(folder.Path() / aside[0]);
  }
}

TEST_F(SettingsStoreTest, AMemberOfTheWrongKindFallsBackAloneAndVolumesAreClamped) {
  Write(R"({"musicVolume": "loud", "effectsVolume": 3.5, "videosEnabled": false})");
  const SettingsStore store(File());
  EXPECT_FLOAT_EQ(store.Values().musicVolume, GameSettings{}.musicVolume);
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
  EXPECT_EQ(SettingsStore(File()).Backend(), BackendSettings{}) << "absent: the game's own";
}

TEST_F(SettingsStoreTest, ABackendMemberOfTheWrongKindFallsBackAloneWithAWarning) {
  struct Case {
    const char* text;
    BackendSettings expected;
    const char* named;
  };
  const Case cases[] = {
      {R"({"backendUrl": 8080, "titleId": "TW01"})", {"", "TW01", ""}, "backendUrl"},
      {R"({"backendUrl": "http://h", "titleId": ["TW01"]})", {"http://h", "", ""}, "titleId"},
      {R"({"backendCaFile": null, "titleId": "TW01"})", {"", "TW01", ""}, "backendCaFile"},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.text);
    Write(entry.text);
    log.Clear();
    EXPECT_EQ(SettingsStore(File()).Backend(), entry.expected);
    const std::vector<std::string> warnings = log.Texts(engine::LogLevel::kWarning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(entry.named), std::string::npos) << warnings[0];
    EXPECT_TRUE(OtherFiles().empty()) << "the file is not damaged as a whole";
  }
}

TEST_F(SettingsStoreTest, AFailedWriteLeavesTheLastFileWholeAndKeepsTheValuesForTheSession) {
  SettingsStore(File()).Change({.musicVolume = 0.6f});
  const std::string before = Read(File());
  SettingsStore store(File(), {.failWriteAfterBytesForTesting = 8});
  store.Change({.musicVolume = 0.1f});
  EXPECT_EQ(Read(File()), before);
  EXPECT_TRUE(OtherFiles().empty()) << "no temporary file is left behind";
  EXPECT_FLOAT_EQ(store.Values().musicVolume, 0.1f);
  EXPECT_FALSE(log.Texts(engine::LogLevel::kError).empty());
}

TEST_F(SettingsStoreTest, AFolderInThePlaceOfTheFileIsNeitherMovedNorWrittenOver) {
  std::filesystem::create_directory(File());
  SettingsStore store(File());
  EXPECT_EQ(store.Values(), GameSettings{});
  store.Change({.musicVolume = 0.2f});
  EXPECT_TRUE(std::filesystem::is_directory(File()));
  EXPECT_TRUE(OtherFiles().empty());
  EXPECT_TRUE(Warned());
}

}  // namespace
}  // namespace torchward
