// A button press clicks through the screen's effects, once, before the button acts; a press
// that does not reach the button, or a screen without effects, is silent.
#include "services/button_click_sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/engine_test_support.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "services/audio_manager.h"
#include "support/recording_audio.h"
#include "support/temporary_directory.h"

namespace torchward {
namespace {

using testing::RecordingAudio;

class ButtonClickSoundTest : public ::testing::Test {
 protected:
  ButtonClickSoundTest() {
    std::filesystem::create_directories(folder.Path() / "Audio");
    for (const char* name : {"ui_click_1.wav", "ui_click_2.wav", "chest_1.wav"}) {
      std::ofstream(folder.Path() / "Audio" / name) << "x";
    }
    world.runtime.SetResources(std::make_unique<engine::Resources>(folder.Path()));
    auto recording = std::make_unique<RecordingAudio>();
    audio = recording.get();
    world.runtime.SetAudio(std::move(recording));
  }

  // A button whose listener notes how many effects had played when it ran.
  engine::Button& MakeButton(const std::string& name) {
    engine::Button& button = world.scene().CreateNode(name).AddComponent<engine::Button>();
    button.AddListener([this] { heardByListener.push_back(audio->played.size()); });
    return button;
  }

  engine::LogCapture log;
  testing::TemporaryDirectory folder;
  engine::testing::SceneFixture world;
  RecordingAudio* audio = nullptr;
  std::vector<std::size_t> heardByListener;
};

TEST_F(ButtonClickSoundTest, APressThatReachesTheButtonClicksBeforeTheButtonActs) {
  struct Case {
    const char* what;
    bool interactable;
    bool active;
    bool clicks;
  };
  const Case cases[] = {
      {"a button that takes presses", true, true, true},
      {"a button that is not interactable", false, true, false},
      {"a hidden button", true, false, false},
  };
  AudioManager::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    audio->played.clear();
    heardByListener.clear();
    engine::Button& button = MakeButton(c.what);
    button.SetInteractable(c.interactable);
    button.GetNode().SetActive(c.active);
    EXPECT_EQ(button.Click(), c.clicks);
    if (c.clicks) {
      ASSERT_EQ(audio->played.size(), 1u);
      EXPECT_TRUE(audio->EffectNames().front().starts_with(ButtonClickSound::kPrefix))
          << audio->EffectNames().front();
      EXPECT_EQ(heardByListener, std::vector<std::size_t>{1});
    } else {
      EXPECT_TRUE(audio->played.empty());
      EXPECT_TRUE(heardByListener.empty());
    }
  }
}

TEST_F(ButtonClickSoundTest, ClicksAlternateInPitchAndClipAtTheEffectsVolume) {
  AudioManager& sounds = AudioManager::Instance();
  sounds.SetEffectsVolume(0.3f);
  engine::Button& button = MakeButton("Play");
  for (int i = 0; i < 200; ++i) {
    button.Click();
  }
  ASSERT_EQ(audio->played.size(), 200u);
  const std::vector<std::string> names = audio->EffectNames();
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
            (std::set<std::string>{"ui_click_1", "ui_click_2"}));
  std::set<float> pitches;
  for (const RecordingAudio::Played& click : audio->played) {
    EXPECT_GE(click.pitch, 0.85f);
    EXPECT_LE(click.pitch, 1.1f);
    EXPECT_FLOAT_EQ(click.volume, 0.3f);
    pitches.insert(click.pitch);
  }
  EXPECT_GT(pitches.size(), 100u);
}

TEST_F(ButtonClickSoundTest, APressOnAScreenWithoutEffectsIsSilentAndStillActs) {
  ButtonClickSound::Install(world.runtime);
  EXPECT_TRUE(MakeButton("Quiet").Click());
  EXPECT_TRUE(audio->played.empty());
  EXPECT_EQ(heardByListener, std::vector<std::size_t>{0});
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace torchward
