#include "services/audio_manager.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/audio_output.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "services/button_click_sound.h"
#include "services/settings_store.h"

namespace torchward {

void AudioManager::Awake() {
  Singleton::Awake();
  if (IsDestroyed()) {
    return;
  }
  _clips = GetRuntime().GetResources().ClipsInFolder("Audio");
  // Every sound played looks through the names: they are split out of the paths once.
  _clipNames.clear();
  for (const std::filesystem::path& clip : _clips) {
    _clipNames.push_back(clip.stem().string());
  }
  // Where a screen has effects, its buttons click.
  ButtonClickSound::Install(GetRuntime());
  // From the screen's first sound on at the player's volume, not at full until the screens'
  // settings keeper next looks.
  if (const auto* settings = GetRuntime().Services().TryGet<SettingsStore>()) {
    SetEffectsVolume(settings->Values().effectsVolume);
  }
  // The screen opens with every effect decoded: none is decoded in the middle of a frame.
  for (const std::filesystem::path& clip : _clips) {
    GetRuntime().Audio().Preload(clip);
  }
}

void AudioManager::PlaySound(const std::string& soundNamePrefix, bool pitchRandomizer) {
  std::vector<std::size_t> candidates;
  for (std::size_t i = 0; i < _clipNames.size(); ++i) {
    if (_clipNames[i].starts_with(soundNamePrefix)) {
      candidates.push_back(i);
    }
  }
  if (candidates.empty()) {
    engine::Log::Warning("No sound clip starts with \"" + soundNamePrefix + "\"");
    return;
  }
  engine::Random& random = GetRuntime().VisualRandom();
  const std::size_t chosen = candidates[random.Range(0, static_cast<int>(candidates.size()) - 1)];
  // The upper end belongs to the range too.
  _pitch = pitchRandomizer ? random.Range(0.85f, std::nextafter(1.1f, 2.0f)) : 1.0f;
  _lastPlayed = _clipNames[chosen];
  GetRuntime().Audio().PlayEffect(_clips[chosen], _pitch, _volume);
}

void AudioManager::SetEffectsVolume(float volume) {
  // NaN is caught first, as std::clamp would let it through.
  _volume = std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace torchward
