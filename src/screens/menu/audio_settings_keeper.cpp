/*
 * Compares the current AudioManager's effects volume with the stored setting on each update and
 * writes it only when they differ; without an AudioManager it waits.
 */
#include "screens/menu/audio_settings_keeper.h"

#include "engine/runtime.h"
#include "services/audio_manager.h"
#include "services/settings_store.h"

namespace torchward {

void AudioSettingsKeeper::Update() {
  AudioManager* audio = AudioManager::TryInstance();
  if (audio == nullptr) {
    return;
  }
  const float volume = SettingsStore::ForRuntime(GetRuntime()).Values().effectsVolume;
  if (audio->EffectsVolume() != volume) {
    audio->SetEffectsVolume(volume);
  }
}

}  // namespace torchward
