#pragma once

#include <SDL_mixer.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/audio_output.h"
#include "platform/sdl/lru_cache.h"
#include "platform/sdl/sdl_handles.h"

namespace torchward::sdl {

// The windowed game's sound through SDL2_mixer: effects on kChannels channels so they overlap
// (when all are busy the oldest gives way), each at its pitch and volume, and one looping
// music track. Clips are decoded once; pitched copies are cached per clip and pitch step.
// With no audio device (no sound card, a CI machine) it says "No sound" once and stays
// silent, keeping the music state as NullAudioOutput does; the sound library's own complaints
// are kept off the terminal (QuietSoundLibrary).
//
// The device is opened by Open, not by the constructor: opening it can take a tenth of a
// second, so the game shows its first frame before. Until then it is silent, and the music
// last asked for (and its volume) starts when the device opens.
class SdlAudioOutput final : public engine::AudioOutput {
 public:
  static constexpr int kChannels = 32;
  static constexpr std::size_t kPitchedCacheBytes = 32u << 20;

  SdlAudioOutput();
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  // Opens the audio device (once; later calls do nothing). Requires SDL to be initialised.
  void Open();
  bool DeviceOpen() const { return open_; }

  // Decodes the clip into the cache the effects play from (nothing without a device).
  void Preload(const std::filesystem::path& clip) override;
  void PlayEffect(const std::filesystem::path& clip, float pitch, float volume) override;
  void PlayMusic(const std::filesystem::path& clip, bool loop) override;
  void StopMusic() override;
  bool MusicPlaying() const override;
  void SetMusicVolume(float volume) override;

 private:
  // Stops the channels playing the chunk, then frees it.
  struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const;
  };
  using ChunkHandle = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
  // A resampled copy: the chunk only points at the samples, which this owns.
  struct PitchedClip {
    std::vector<std::int16_t> samples;
    ChunkHandle chunk;
  };

  Mix_Chunk* Clip(const std::filesystem::path& clip);
  Mix_Chunk* Pitched(const std::filesystem::path& clip, Mix_Chunk* original, float pitch);
  int FreeChannel();
  void WarnOnce(const std::string& path, const std::string& why);

  bool opened_ = false;  // Open has run, whether or not a device was found
  bool open_ = false;
  std::optional<std::pair<std::filesystem::path, bool>> pendingMusic_;
  float musicVolume_ = 1;
  int deviceChannels_ = 2;
  bool pitchable_ = false;  // the device takes 16-bit samples, which Resample handles
  engine::NullAudioOutput silent_;
  std::unordered_map<std::string, ChunkHandle> clips_;
  LruCache<std::string, std::unique_ptr<PitchedClip>> pitched_{kPitchedCacheBytes};
  MusicHandle music_;
  std::unordered_set<std::string> warned_;
};

}  // namespace torchward::sdl
