/*
 * Connects the options controls to the stored settings. A press copies the current settings,
 * alters one field and passes the copy to Change, which stores it, applies it to the audio and
 * video services and redraws the labels. Awake applies and shows the stored values without writing
 * them.
 */
#include "screens/menu/options_panel.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/runtime.h"
#include "engine/ui/label.h"
#include "profile/screen_text.h"
#include "profile/user_settings_repository.h"
#include "screens/menu/menu_words.h"
#include "screens/menu/music_player.h"
#include "screens/widgets/screen_nodes.h"
#include "services/audio_manager.h"
#include "services/settings_store.h"
#include "services/sponsored_video_service.h"

namespace torchward {
namespace {

// One step of a tenth up or down, landing on whole tenths.
float Stepped(float volume, int tenths) {
  // Rounding to tenths first stops float error from piling up: 0.34 counts as 3, so up gives 0.4
  // and down 0.2. The clamp holds 1.0 at 1.0 and 0 at 0.
  const int at = static_cast<int>(std::lround(volume * 10)) + tenths;
  return static_cast<float>(std::clamp(at, 0, 10)) / 10;
}

std::string Percent(float volume) {
  // Rounds instead of truncating, so a float just under 60 still shows "60%".
  return std::to_string(std::lround(volume * 100)) + "%";
}

}  // namespace

OptionsPanel::OptionsPanel(engine::Label* musicVolume, engine::Label* effectsVolume,
                           ScreenText* videos)
    : musicVolume_(screen_nodes::RefTo(musicVolume)),
      effectsVolume_(screen_nodes::RefTo(effectsVolume)),
      videos_(screen_nodes::RefTo(videos)) {}

void OptionsPanel::Awake() {
  const GameSettings& settings = SettingsStore::ForRuntime(GetRuntime()).Values();
  Apply(GetRuntime(), settings);
  Show(settings);
}

void OptionsPanel::Apply(engine::Runtime& runtime, const GameSettings& settings) {
  runtime.Audio().SetMusicVolume(settings.musicVolume);
  // The player restarts the music at its own volume.
  if (MusicPlayer::instance != nullptr) {
    MusicPlayer::instance->volume = settings.musicVolume;
  }
  AudioManager::Instance().SetEffectsVolume(settings.effectsVolume);
  // The cast gives null when no video service is registered or it is of another type; the setting
  // is then stored but switches nothing here.
  if (auto* videos =
          dynamic_cast<SponsoredVideoService*>(runtime.Services().TryGet<RewardedVideoService>())) {
    videos->SetEnabled(settings.videosEnabled);
  }
}

void OptionsPanel::Change(const GameSettings& settings) {
  SettingsStore& store = SettingsStore::ForRuntime(GetRuntime());
  store.Change(settings);
  // Reads the values back from the store, so what is applied and shown is what it holds.
  Apply(GetRuntime(), store.Values());
  Show(store.Values());
}

void OptionsPanel::Show(const GameSettings& settings) const {
  if (engine::Label* label = musicVolume_.Get()) {
    label->SetText(Percent(settings.musicVolume));
  }
  if (engine::Label* label = effectsVolume_.Get()) {
    label->SetText(Percent(settings.effectsVolume));
  }
  if (ScreenText* videos = videos_.Get()) {
    videos->Show(settings.videosEnabled ? menu_words::kOn : menu_words::kOff);
  }
}

void OptionsPanel::Step(float GameSettings::*volume, int tenths) {
  // A copy of all settings, so the fields this step does not touch are stored unchanged; the
  // member pointer selects which volume moves.
  GameSettings settings = SettingsStore::ForRuntime(GetRuntime()).Values();
  settings.*volume = Stepped(settings.*volume, tenths);
  Change(settings);
}

void OptionsPanel::MusicVolumeUp() {
  Step(&GameSettings::musicVolume, 1);
}

void OptionsPanel::MusicVolumeDown() {
  Step(&GameSettings::musicVolume, -1);
}

void OptionsPanel::EffectsVolumeUp() {
  Step(&GameSettings::effectsVolume, 1);
}

void OptionsPanel::EffectsVolumeDown() {
  Step(&GameSettings::effectsVolume, -1);
}

void OptionsPanel::ToggleVideos() {
  GameSettings settings = SettingsStore::ForRuntime(GetRuntime()).Values();
  settings.videosEnabled = !settings.videosEnabled;
  Change(settings);
}

// Reports the store's values, not the labels' text, so it does not depend on the panel being
// visible.
std::string OptionsPanel::ScreenStateJson() const {
  const GameSettings& settings = SettingsStore::ForRuntime(GetRuntime()).Values();
  const nlohmann::json state = {{"settings",
                                 {{"musicVolume", settings.musicVolume},
                                  {"effectsVolume", settings.effectsVolume},
                                  {"videosEnabled", settings.videosEnabled}}}};
  return state.dump();
}

}  // namespace torchward
