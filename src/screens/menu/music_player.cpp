/*
 * Keeps one music player alive across scenes: the first to wake registers itself in `instance`,
 * takes the first clip of the folder and starts it, while a later one destroys its own node.
 */
#include "screens/menu/music_player.h"

#include <vector>

#include "engine/audio_output.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/scene.h"

namespace torchward {

void MusicPlayer::Awake() {
  if (instance != nullptr && instance != this) {
    GetScene().Destroy(GetNode());
    return;
  }
  instance = this;
  engine::Node& node = GetNode();
  if (node.Parent() != &GetScene().Root()) {
    engine::Log::Warning("The music player's node \"" + node.Name() +
                         "\" is not at the top of its scene: the music stops with the screen");
  }
  node.SetSurvivesSceneChange(true);
  const std::vector<std::filesystem::path> clips =
      GetRuntime().GetResources().ClipsInFolder("Audio/Music");
  // With no clips, track_ stays empty and SoundOn returns early, yet the player remains
  // registered.
  if (clips.empty()) {
    engine::Log::Warning("No music in \"Audio/Music\": the game plays without it");
    return;
  }
  track_ = clips.front();
  SoundOn();
}

void MusicPlayer::OnDestroy() {
  // A duplicate removed by Awake also comes through here; without this check it would clear the
  // pointer to the player still running.
  if (instance == this) {
    instance = nullptr;
  }
}

void MusicPlayer::SoundOff() {
  GetRuntime().Audio().StopMusic();
}

void MusicPlayer::SoundOn() {
  if (track_.empty()) {
    return;
  }
  engine::AudioOutput& music = GetRuntime().Audio();
  music.SetMusicVolume(volume);
  // Playing the clip again starts it from its first sample.
  music.PlayMusic(track_, true);
}

}  // namespace torchward
