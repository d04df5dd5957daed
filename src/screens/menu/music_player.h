#pragma once

#include <filesystem>

#include "engine/component.h"

namespace torchward {

// The one background music player. The first one that comes to life plays the game's track
// (the first clip of "Audio/Music", looping) for the whole app run, on a node that survives
// every scene change; any later one removes its own node at once, so every screen that wants
// music may carry one. The menu switches it off and on through `instance`. Its node must be a
// top-level node of its scene, or it would not outlive the screen.
class MusicPlayer : public engine::Component {
 public:
  // The music player alive now, or none.
  static inline MusicPlayer* instance = nullptr;

  // Stops the music.
  void SoundOff();
  // Starts the track again from its beginning.
  void SoundOn();

  const std::filesystem::path& Track() const { return track_; }

  // 0 to 1; applied at the next SoundOn.
  float volume = 0.6f;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::filesystem::path track_;
};

}  // namespace torchward
