#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/singleton.h"

namespace torchward {

// Plays the game's short sound effects by a name prefix, so that several recordings of one
// effect ("hero_hurt_1", "hero_hurt_2", ...) alternate at random. One per screen; the combat
// rules call it on every hit, pick-up and roar. The pick and the pitch are looks only, so they
// draw from the runtime's visual random source and never change what the game deals. Every
// button press on its screen plays a "ui_click" clip (ButtonClickSound).
class AudioManager : public engine::Singleton<AudioManager> {
 public:
  // Plays one clip of "Audio" whose file name starts with the prefix (case-sensitive), at a
  // random pitch from 0.85 to 1.1 when asked, else at 1. A prefix that matches no clip is
  // logged and plays nothing.
  void PlaySound(const std::string& soundNamePrefix, bool pitchRandomizer);

  // 0 (silent) to 1 (as recorded); values outside are clamped.
  void SetEffectsVolume(float volume);
  float EffectsVolume() const { return _volume; }

  // The file name (without extension) of the clip played last; empty before any.
  const std::string& LastPlayed() const { return _lastPlayed; }
  float LastPitch() const { return _pitch; }
  const std::vector<std::filesystem::path>& Clips() const { return _clips; }

 protected:
  void Awake() override;

 private:
  std::vector<std::filesystem::path> _clips;
  std::vector<std::string> _clipNames;  // each clip's file name without extension
  std::string _lastPlayed;
  float _pitch = 1;
  float _volume = 1;
};

}  // namespace torchward
