#pragma once

#include <string>

#include "engine/component.h"
#include "engine/life_token.h"
#include "screens/widgets/screen_state_source.h"
#include "services/settings_store.h"

namespace torchward::engine {
class Label;
class Runtime;
}  // namespace torchward::engine

namespace torchward {

class ScreenText;

// The options panel's settings: the music and effects volumes in steps of a tenth, and our
// sponsored-video stand-in on or off. Each change is saved to the settings file and heard at
// once; at creation it puts the stored settings into effect.
class OptionsPanel : public engine::Component, public ScreenStateSource {
 public:
  // The labels that show the two volumes and the videos' state.
  OptionsPanel(engine::Label* musicVolume, engine::Label* effectsVolume, ScreenText* videos);

  void MusicVolumeUp();
  void MusicVolumeDown();
  void EffectsVolumeUp();
  void EffectsVolumeDown();
  void ToggleVideos();

  // Puts settings into effect: the music volume of the audio output, the effects volume of
  // the screen's AudioManager, and whether the video stand-in offers videos.
  static void Apply(engine::Runtime& runtime, const GameSettings& settings);

  // {"settings": {"musicVolume": v, "effectsVolume": v, "videosEnabled": bool}}
  std::string ScreenStateJson() const override;

 protected:
  void Awake() override;

 private:
  void Step(float GameSettings::*volume, int tenths);
  void Change(const GameSettings& settings);
  void Show(const GameSettings& settings) const;

  engine::WeakRef<engine::Label> musicVolume_;
  engine::WeakRef<engine::Label> effectsVolume_;
  engine::WeakRef<ScreenText> videos_;
};

}  // namespace torchward
