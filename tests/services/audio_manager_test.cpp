// The effect player: the pick among the clips of a prefix, the pitch, a prefix that matches
// nothing, and every prefix the rules play finding a shipped clip.
#include "services/audio_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/audio_output.h"
#include "engine/engine_test_support.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "services/settings_store.h"
#include "support/recording_audio.h"
#include "support/temporary_directory.h"

namespace torchward {
namespace {

using testing::RecordingAudio;

// The environment variable wins when it is set and not empty. Otherwise the path climbs two levels
// from the fixtures folder, so /repo/tests/fixtures gives /repo/resources. A trailing slash on the
// macro would use up one of the two steps.
std::filesystem::path ShippedResources() {
  if (const char* folder = std::getenv("TORCHWARD_RESOURCES"); folder != nullptr && *folder) {
    return folder;
  }
  return std::filesystem::path(TORCHWARD_SHARED_FIXTURES).parent_path().parent_path() / "resources";
}

// A runtime whose resources are `root` and whose audio output records.
class AudioFixture {
 public:
  explicit AudioFixture(const std::filesystem::path& root) {
    world.runtime.SetResources(std::make_unique<engine::Resources>(root));
    auto recording = std::make_unique<RecordingAudio>();
    // The raw pointer is taken before the move, since the unique_ptr is null afterwards. The
    // runtime owns the output from then on, so the pointer is good only as long as the runtime
    // keeps it.
    audio = recording.get();
    world.runtime.SetAudio(std::move(recording));
  }

  // Declared before the world, so that it is built first and destroyed last.
  engine::LogCapture log;
  engine::testing::SceneFixture world;
  RecordingAudio* audio = nullptr;
};

// A resource folder with a few clips (empty files: the manager only lists them).
class AudioManagerTest : public ::testing::Test {
 protected:
  // Five clips and one text file. The names overlap on purpose: "hero_hurt" matches three clips,
  // "hero" those three and hero_heal_1, "chest" just one.
  AudioManagerTest() {
    std::filesystem::create_directories(folder.Path() / "Audio");
    for (const char* name : {"hero_hurt_1.wav", "hero_hurt_2.ogg", "hero_hurt_3.wav",
                             "hero_heal_1.wav", "chest_1.wav", "notes.txt"}) {
      std::ofstream(folder.Path() / "Audio" / name) << "x";
    }
  }

  testing::TemporaryDirectory folder;
  AudioFixture fixture{folder.Path()};
};

// The manager is fetched before the recorded list is read. Comparing the two lists alone would
// also pass if both were empty, so the count is pinned as well.
TEST_F(AudioManagerTest, EveryClipIsDecodedWhenTheScreenOpens) {
  AudioManager& audio = AudioManager::Instance();
  EXPECT_EQ(fixture.audio->preloaded, audio.Clips());
  EXPECT_EQ(fixture.audio->preloaded.size(), 5u) << "the text file is no clip";
}

TEST_F(AudioManagerTest, APrefixPicksEveryMatchingClipAboutEquallyOften) {
  struct Case {
    std::string prefix;
    std::set<std::string> candidates;
  };
  const Case cases[] = {
      {"hero_hurt", {"hero_hurt_1", "hero_hurt_2", "hero_hurt_3"}},
      {"hero", {"hero_hurt_1", "hero_hurt_2", "hero_hurt_3", "hero_heal_1"}},
      {"chest", {"chest_1"}},
  };
  constexpr int kPlays = 3000;
  AudioManager& sounds = AudioManager::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix);
    std::map<std::string, int> counts;
    for (int i = 0; i < kPlays; ++i) {
      sounds.PlaySound(c.prefix, true);
      counts[sounds.LastPlayed()]++;
    }
    // Checked before the loop below, because counts[candidate] inserts a zero for a missing name
    // and would change the size. Equal sizes plus a fair share for each candidate also rule out a
    // clip from outside the set.
    ASSERT_EQ(counts.size(), c.candidates.size());
    const double share = static_cast<double>(kPlays) / static_cast<double>(c.candidates.size());
    for (const std::string& candidate : c.candidates) {
      // With three candidates the share is 1000 plays, give or take 150; with four it is 750, give
      // or take 112.5. Both margins are over four standard deviations of a uniform pick, so a
      // chance failure is very unlikely.
      EXPECT_NEAR(counts[candidate], share, 0.15 * share) << candidate;
    }
  }
  // Three cases of 3000 plays make 9000, so no call was dropped or played twice.
  EXPECT_EQ(fixture.audio->played.size(), 3u * kPlays);
}

TEST_F(AudioManagerTest, PitchIsRandomOnlyWhenAskedAndVolumeIsTheEffectsVolume) {
  AudioManager& sounds = AudioManager::Instance();
  // Both start outside the expected range, so the first play replaces them.
  float lowest = 2;
  float highest = 0;
  for (int i = 0; i < 2000; ++i) {
    sounds.PlaySound("hero_hurt", true);
    lowest = std::min(lowest, fixture.audio->played.back().pitch);
    highest = std::max(highest, fixture.audio->played.back().pitch);
  }
  EXPECT_GE(lowest, 0.85f);
  EXPECT_LE(highest, 1.1f);
  // The first two bounds hold for every play; these two show that the draws reach close to both
  // ends. If pitch is uniform over 0.85 to 1.1, each outer 0.02 gets about 8% of the 2000 plays.
  EXPECT_LT(lowest, 0.87f);
  EXPECT_GT(highest, 1.08f);

  sounds.SetEffectsVolume(0.4f);
  sounds.PlaySound("chest", false);
  // Exact comparison, because without the random flag the pitch must be 1 itself and not a draw
  // near it.
  EXPECT_EQ(fixture.audio->played.back().pitch, 1.0f);
  EXPECT_FLOAT_EQ(fixture.audio->played.back().volume, 0.4f);
  EXPECT_EQ(fixture.audio->played.back().clip, folder.Path() / "Audio" / "chest_1.wav");
  // A volume above the range is clamped: 7 comes out as 1.
  sounds.SetEffectsVolume(7);
  sounds.PlaySound("chest", false);
  EXPECT_EQ(fixture.audio->played.back().volume, 1.0f);
}

TEST(AudioManager, AScreensFirstSoundIsAtThePlayersEffectsVolume) {
  testing::TemporaryDirectory folder;
  std::filesystem::create_directories(folder.Path() / "Audio");
  std::ofstream(folder.Path() / "Audio" / "chest_1.wav") << "x";
  AudioFixture fixture(folder.Path());
  auto settings = std::make_shared<SettingsStore>(folder.Path() / "settings.json");
  settings->Change({0.6f, 0.25f, true});
  // The settings are provided before the manager is first fetched, and no volume is set on it by
  // hand, so the 0.25 expected below can come only from the store. The neighbouring 0.6 differs,
  // so reading the wrong field would show.
  fixture.world.runtime.Services().Provide<SettingsStore>(settings);
  AudioManager::Instance().PlaySound("chest", true);
  ASSERT_EQ(fixture.audio->played.size(), 1u);
  EXPECT_FLOAT_EQ(fixture.audio->played.back().volume, 0.25f);
}

TEST_F(AudioManagerTest, APrefixThatMatchesNothingLogsAndPlaysNothing) {
  AudioManager& sounds = AudioManager::Instance();
  // One successful play first, so that LastPlayed has a known value which the failed calls must
  // leave alone. The log is then cleared, so the three lines counted below belong to the three
  // prefixes.
  sounds.PlaySound("chest", true);
  fixture.log.Clear();
  // Case matters; the text file is no clip.
  for (const char* prefix : {"Chest", "dragon", "notes"}) {
    sounds.PlaySound(prefix, true);
  }
  EXPECT_EQ(fixture.audio->played.size(), 1u);
  EXPECT_EQ(sounds.LastPlayed(), "chest_1");
  ASSERT_EQ(fixture.log.Lines().size(), 3u);
  // Lines come in call order, so index 1 belongs to the second prefix, and the message has to name
  // it.
  EXPECT_NE(fixture.log.Lines()[1].text.find("dragon"), std::string::npos);
}

// Sound is presentation: what the game deals next must not depend on what was heard.
TEST_F(AudioManagerTest, PlayingLeavesTheGamesRandomSourceAlone) {
  // The plays pick among four clips and ask for a random pitch, so both choices are exercised. A
  // single draw from the game's source would shift its sequence against the fresh generator with
  // the same seed.
  fixture.world.runtime.GetRandom().Seed(42);
  for (int i = 0; i < 50; ++i) {
    AudioManager::Instance().PlaySound("hero", true);
  }
  engine::Random expected(42);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(fixture.world.runtime.GetRandom().Range(0, 1'000'000), expected.Range(0, 1'000'000));
  }
}

// The weapons' sound prefixes, from both languages' files.
std::set<std::string> WeaponSoundPrefixes(const std::filesystem::path& resources) {
  std::set<std::string> prefixes;
  for (const char* file : {"weapons.json", "weapons_espanol.json"}) {
    std::ifstream in(resources / file);
    // With exceptions turned off, a missing or malformed file parses to a discarded value, which
    // contains nothing. It then fails the check below and is skipped instead of throwing.
    const nlohmann::json weapons = nlohmann::json::parse(in, nullptr, false);
    EXPECT_TRUE(weapons.contains("gameData")) << file;
    if (!weapons.contains("gameData")) {
      continue;
    }
    for (const nlohmann::json& weapon : weapons["gameData"]) {
      // A weapon without the key adds an empty string, which the test below reports. The set
      // merges prefixes shared by both files.
      prefixes.insert(weapon.value("soundPrefix", std::string()));
    }
  }
  return prefixes;
}

TEST(ShippedSounds, EveryPrefixTheRulesPlayFindsAClip) {
  const std::filesystem::path resources = ShippedResources();
  std::set<std::string> prefixes = WeaponSoundPrefixes(resources);
  // Guards against passing on an almost empty list, for example when the weapon files yield
  // nothing.
  EXPECT_GE(prefixes.size(), 8u);
  prefixes.insert({"chest", "hero_hurt", "bottle", "coin_pickup", "weapon_pickup", "Dragon_Roar",
                   "ui_click", "hero_death", "game_over"});
  AudioFixture fixture(resources);
  AudioManager& sounds = AudioManager::Instance();
  for (const std::string& prefix : prefixes) {
    SCOPED_TRACE(prefix);
    // Checked before playing, since every clip name starts with an empty prefix and the checks
    // below could not catch it.
    ASSERT_FALSE(prefix.empty()) << "a weapon plays no sound";
    const std::size_t before = fixture.audio->played.size();
    sounds.PlaySound(prefix, true);
    // Fatal, because back() would otherwise show the previous prefix's clip, or fail on an empty
    // list.
    ASSERT_EQ(fixture.audio->played.size(), before + 1);
    const std::filesystem::path& clip = fixture.audio->played.back().clip;
    EXPECT_TRUE(clip.stem().string().starts_with(prefix)) << clip;
    EXPECT_TRUE(std::filesystem::is_regular_file(clip)) << clip;
  }
  // A prefix without a match logs a line, so an empty log confirms that each one was found.
  EXPECT_TRUE(fixture.log.Lines().empty());
}

}  // namespace
}  // namespace torchward
