#pragma once

#include <SDL_mixer.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/audio_output.h"
#include "platform/sdl/lru_cache.h"
#include "platform/sdl/master_bus.h"
#include "platform/sdl/sdl_handles.h"

namespace torchward::sdl {

// The windowed game's sound through SDL2_mixer: up to kVoices effects overlapping (when all
// are busy the oldest gives way), each at its pitch and volume, and one looping music track.
// SDL_mixer decodes and plays the music; the effects are mixed over it by the MasterBus, which
// keeps the sum under full scale however many play. Clips are decoded once; pitched copies are
// cached per clip and pitch step.
// With no audio device (no sound card, a CI machine) it says "No sound" once and stays
// silent, keeping the music state as NullAudioOutput does; the sound library's own complaints
// are kept off the terminal (QuietSoundLibrary).
//
// The device is opened by Open, not by the constructor: opening it can take a tenth of a
// second, so the game shows its first frame before. Until then it is silent, and the music
// last asked for (and its volume) starts when the device opens.
//
// SDL's audio stops when the output is destroyed, even when no device could be opened:
// stopping it waits for SDL's device watcher, up to a tenth of a second, which the game should
// not spend between two frames. A game about to end its process calls LeaveToProcessExit
// first, so that it does not wait for that at all.
class SdlAudioOutput final : public engine::AudioOutput {
 public:
  static constexpr int kVoices = 32;
  static constexpr std::size_t kPitchedCacheBytes = 32u << 20;

  SdlAudioOutput();
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  // Opens the audio device (once; later calls do nothing). Requires SDL to be initialised.
  void Open();
  bool DeviceOpen() const { return open_; }

  // For a process about to end: the destructor then silences everything and lets go of the
  // clips, but leaves the device and SDL's audio threads open for the process's end to close
  // (closing them waits for the device to drain and for SDL's device watcher). SdlLibrary
  // leaves SDL's audio as it is when it stops SDL.
  void LeaveToProcessExit() { leaveToExit_ = true; }

  // Decodes the clip into the cache the effects play from (nothing without a device).
  void Preload(const std::filesystem::path& clip) override;
  void PlayEffect(const std::filesystem::path& clip, float pitch, float volume) override;
  void PlayMusic(const std::filesystem::path& clip, bool loop) override;
  void StopMusic() override;
  bool MusicPlaying() const override;
  void SetMusicVolume(float volume) override;

  // How many effects are sounding now.
  int PlayingEffects();

 private:
  // Decoded samples in the device's format. A playing voice shares them, so a clip the
  // pitched cache forgets is freed only once its voice is done.
  using Samples = std::shared_ptr<const std::vector<std::int16_t>>;

  // Runs on the audio thread after SDL_mixer has written the music into the stream.
  static void MixEffects(void* self, Uint8* stream, int bytes);
  Samples Clip(const std::filesystem::path& clip);
  Samples Pitched(const std::filesystem::path& clip, const Samples& original, float pitch);
  void Start(Samples samples, float volume);
  void WarnOnce(const std::string& path, const std::string& why);

  bool opened_ = false;     // Open has run, whether or not a device was found
  bool subsystem_ = false;  // SDL's audio started, with a device or without
  bool open_ = false;
  bool leaveToExit_ = false;
  std::optional<std::pair<std::filesystem::path, bool>> pendingMusic_;
  float musicVolume_ = 1;
  int deviceChannels_ = 2;
  engine::NullAudioOutput silent_;
  std::unordered_map<std::string, Samples> clips_;
  LruCache<std::string, Samples> pitched_{kPitchedCacheBytes};
  // What the audio thread reads: the voices in the order they started (each beside the
  // samples it reads, freed here on the game's thread), and the bus.
  std::mutex mixing_;
  std::vector<BusVoice> voices_;
  std::vector<Samples> voiceSamples_;
  std::unique_ptr<MasterBus> bus_;
  MusicHandle music_;
  std::unordered_set<std::string> warned_;
};

}  // namespace torchward::sdl
