// The background music: one player and one track across screens however many screens carry a
// player, switched off and on again from the start, and a track that loops without a seam.
#include "screens/menu/music_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio_output.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "support/world_fixture.h"

namespace torchward {
namespace {

// Keeps what the game asked of the music channel, one line a call.
class RecordingAudio final : public engine::AudioOutput {
 public:
  explicit RecordingAudio(std::vector<std::string>& calls) : calls_(calls) {}
  // Effects and volume changes are left out of the record, so the tests can compare the whole list
  // of calls with plays and stops alone.
  void PlayEffect(const std::filesystem::path&, float, float) override {}
  // Only the file name is kept, so the expected lines do not depend on where the resources folder
  // lies.
  void PlayMusic(const std::filesystem::path& clip, bool loop) override {
    calls_.push_back("play " + clip.filename().string() + (loop ? " looping" : " once"));
    playing_ = true;
  }
  void StopMusic() override {
    calls_.push_back("stop");
    playing_ = false;
  }
  // Follows the last play or stop asked for; a clip never runs out by itself here.
  bool MusicPlaying() const override { return playing_; }
  void SetMusicVolume(float) override {}

 private:
  std::vector<std::string>& calls_;
  bool playing_ = false;
};

// Puts the player on a node at the top of the scene, which is what lets it move on to the next
// screen. The nested test below builds the opposite case.
void AddMusic(engine::Scene& scene) {
  scene.CreateNode("Music").AddComponent<MusicPlayer>();
}

class MusicPlayerTest : public ::testing::Test {
 protected:
  // Takes the resources folder as a parameter so that a derived fixture can run with other
  // content. Resources and audio are set before any scene is opened, because a player looks for
  // its track and starts it as its screen opens.
  explicit MusicPlayerTest(const std::filesystem::path& resources = testing::ShippedResources()) {
    runtime.SetResources(std::make_unique<engine::Resources>(resources));
    runtime.SetAudio(std::make_unique<RecordingAudio>(calls));
    runtime.Scenes().Register("Menu", AddMusic);
    runtime.Scenes().Register("HeroSelect", AddMusic);
    runtime.Scenes().Register("Game", [](engine::Scene&) {});
  }
  void Open(const std::string& scene) {
    runtime.Scenes().LoadScene(scene);
    // The load takes effect during a step, so the new screen is active only after this.
    runtime.Step(engine::Runtime::kFixedStep);
  }
  std::size_t PlayersOnScreen() {
    return runtime.ActiveScene().FindComponents<MusicPlayer>(true).size();
  }

  engine::LogCapture log;
  // Declared before the runtime on purpose: members are destroyed in reverse order, so the audio
  // output, which holds a reference to this list, goes first.
  std::vector<std::string> calls;
  engine::Runtime runtime;
};

TEST_F(MusicPlayerTest, TheFirstPlayerPlaysOneTrackAcrossEveryScreen) {
  // The pointer is static and outlives each fixture. With several tests in one process, this holds
  // only if a player clears it when its runtime goes.
  EXPECT_EQ(MusicPlayer::instance, nullptr);
  Open("Menu");
  MusicPlayer* first = MusicPlayer::instance;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(calls, std::vector<std::string>{"play theme.wav looping"});

  Open("HeroSelect");
  EXPECT_EQ(MusicPlayer::instance, first);
  EXPECT_EQ(&first->GetScene(), &runtime.ActiveScene()) << "its node came along";
  EXPECT_EQ(PlayersOnScreen(), 1u) << "the screen's own player removed itself";
  // This screen builds no player, so the first one must survive a screen without music. Going back
  // to "Menu" then builds a second player, which has to give way.
  Open("Game");
  Open("Menu");
  EXPECT_EQ(MusicPlayer::instance, first);
  EXPECT_EQ(PlayersOnScreen(), 1u);
  EXPECT_EQ(calls, std::vector<std::string>{"play theme.wav looping"}) << "never a second track";
}

TEST_F(MusicPlayerTest, SoundOffStopsItAndSoundOnStartsTheTrackAgainFromTheTop) {
  Open("Menu");
  MusicPlayer::instance->SoundOff();
  EXPECT_FALSE(runtime.Audio().MusicPlaying());
  MusicPlayer::instance->SoundOn();
  EXPECT_TRUE(runtime.Audio().MusicPlaying());
  MusicPlayer::instance->SoundOn();  // while playing: from the top again
  // One line per step: the opening, the stop, the start again, and the second SoundOn, which plays
  // from the top with no stop before it.
  EXPECT_EQ(calls, (std::vector<std::string>{"play theme.wav looping", "stop",
                                             "play theme.wav looping", "play theme.wav looping"}));
}

TEST_F(MusicPlayerTest, APlayerOnAChildNodeSaysItWillNotOutliveTheScreen) {
  runtime.Scenes().Register("Nested", [](engine::Scene& scene) {
    engine::Node& panel = scene.CreateNode("Panel");
    scene.CreateNode("Music", &panel).AddComponent<MusicPlayer>();
  });
  Open("Nested");
  EXPECT_TRUE(log.Contains(
      "The music player's node \"Music\" is not at the top of its scene: the music stops with "
      "the screen"));
  Open("Game");
  EXPECT_EQ(MusicPlayer::instance, nullptr) << "it went with its screen";
  Open("Menu");
  EXPECT_NE(MusicPlayer::instance, nullptr) << "the next player takes over";
}

class SilentGameTest : public MusicPlayerTest {
 protected:
  SilentGameTest() : MusicPlayerTest(testing::ContentFixture("small")) {}
};

TEST_F(SilentGameTest, WithNoMusicTheGamePlaysOnWithoutIt) {
  Open("Menu");
  ASSERT_NE(MusicPlayer::instance, nullptr);
  EXPECT_TRUE(log.Contains("No music in \"Audio/Music\": the game plays without it"));
  // Without a track this must ask nothing of the audio output, so the list of calls stays empty.
  MusicPlayer::instance->SoundOn();
  EXPECT_TRUE(calls.empty());
}

// The 16-bit samples of the first channel of a PCM .wav file; empty when it is not one.
std::vector<int> FirstChannel(const std::filesystem::path& file) {
  const std::optional<std::string> bytes = testing::ReadBytes(file);
  // The length is tested first, so the comparisons at 0 and 8 stay inside the 12-byte header.
  if (!bytes || bytes->size() < 12 || bytes->compare(0, 4, "RIFF") != 0 ||
      bytes->compare(8, 4, "WAVE") != 0) {
    return {};
  }
  // Reads two bytes, low one first: 0x34 0x12 gives 0x1234. The cast to an unsigned byte matters,
  // since a signed char of 0xFF would widen to -1 and set all the higher bits.
  const auto u16 = [&bytes](std::size_t at) {
    return static_cast<unsigned>(static_cast<std::uint8_t>((*bytes)[at])) |
           static_cast<unsigned>(static_cast<std::uint8_t>((*bytes)[at + 1])) << 8;
  };
  const auto u32 = [&u16](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
  unsigned channels = 0;
  unsigned bits = 0;
  // Walks the chunks after the header. Each has a four-letter name and a four-byte size, and the
  // condition keeps those eight bytes in range.
  for (std::size_t at = 12; at + 8 <= bytes->size();) {
    const std::string id = bytes->substr(at, 4);
    const std::size_t size = u32(at + 4);
    const std::size_t body = at + 8;
    // A chunk that claims more bytes than the file has makes the whole result empty, not a
    // shortened track.
    if (body + size > bytes->size()) {
      return {};
    }
    if (id == "fmt ") {
      channels = u16(body + 2);
      bits = u16(body + 14);
    } else if (id == "data" && channels > 0 && bits == 16) {
      std::vector<int> samples;
      // A frame holds one two-byte sample per channel, so stereo advances 4 bytes and reads the
      // first 2. An incomplete frame at the end is dropped.
      for (std::size_t frame = body; frame + 2 * channels <= body + size; frame += 2 * channels) {
        // The narrowing restores the sign: 0xFFFF becomes -1.
        samples.push_back(static_cast<std::int16_t>(u16(frame)));
      }
      return samples;
    }
    // Chunks start on even offsets, so an odd size is followed by a padding byte: a body of 5
    // bytes takes up 6.
    at = body + size + (size % 2);
  }
  return {};
}

TEST_F(MusicPlayerTest, TheTrackLoopsWithoutASeam) {
  Open("Menu");
  const std::vector<int> samples = FirstChannel(MusicPlayer::instance->Track());
  // Stops here on an unreadable file, whose list is empty. It also guarantees samples for front
  // and back and for the 2205-sample windows below.
  ASSERT_GT(samples.size(), 22050u) << MusicPlayer::instance->Track();
  // The step from the last sample back to the first is one the music makes anyway: no larger
  // than nine in ten of the steps between neighbours inside the track.
  std::vector<int> steps;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    steps.push_back(std::abs(samples[i] - samples[i - 1]));
  }
  // Only the element at the nine-tenths position needs its sorted place, so a full sort is not
  // needed. With 1000 steps that is index 900: the 900 before it are no larger.
  std::nth_element(steps.begin(), steps.begin() + steps.size() * 9 / 10, steps.end());
  const int usualStep = steps[steps.size() * 9 / 10];
  EXPECT_LE(std::abs(samples.front() - samples.back()), usualStep);
  // And the track does not fade to silence at either end, which would be heard as a gap.
  const auto loudness = [&samples](std::size_t from, std::size_t count) {
    // The mean distance from zero, so positive and negative halves of a wave do not cancel out.
    double sum = 0;
    for (std::size_t i = from; i < from + count; ++i) {
      sum += std::abs(samples[i]);
    }
    return sum / static_cast<double>(count);
  };
  const double overall = loudness(0, samples.size());
  EXPECT_GT(loudness(0, 2205), overall / 4) << "the first tenth of a second";
  EXPECT_GT(loudness(samples.size() - 2205, 2205), overall / 4) << "the last tenth of a second";
}

}  // namespace
}  // namespace torchward
