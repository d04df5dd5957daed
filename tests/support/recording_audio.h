#pragma once

// An audio output that remembers what it was asked: every effect with its pitch and volume,
// the clips decoded ahead, and what the music is doing.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio_output.h"

namespace torchward::testing {

class RecordingAudio final : public engine::AudioOutput {
 public:
  struct Played {
    std::filesystem::path clip;
    float pitch;
    float volume;
  };

  void PlayEffect(const std::filesystem::path& clip, float pitch, float volume) override {
    played.push_back({clip, pitch, volume});
  }
  void Preload(const std::filesystem::path& clip) override { preloaded.push_back(clip); }
  void PlayMusic(const std::filesystem::path& /*clip*/, bool /*loop*/) override { playing = true; }
  void StopMusic() override { playing = false; }
  bool MusicPlaying() const override { return playing; }
  void SetMusicVolume(float volume) override { musicVolume = volume; }

  // The file names (without extension) of the effects played, in order.
  std::vector<std::string> EffectNames() const {
    std::vector<std::string> names;
    for (const Played& effect : played) {
      names.push_back(effect.clip.stem().string());
    }
    return names;
  }

  std::vector<Played> played;
  std::vector<std::filesystem::path> preloaded;
  bool playing = false;
  float musicVolume = -1;  // never set
};

}  // namespace torchward::testing
