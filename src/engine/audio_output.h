#pragma once

#include <filesystem>

namespace torchward::engine {

// Where sound goes: one-shot effects that may overlap, and one music channel. The windowed
// game plays through the platform's mixer; the headless game and the tests hear nothing.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  // Decodes a clip now, so that playing it later costs no decoding in the middle of a frame.
  virtual void Preload(const std::filesystem::path& /*clip*/) {}
  // Plays a clip once; pitch 1 is the recorded speed, 2 an octave up.
  virtual void PlayEffect(const std::filesystem::path& clip, float pitch, float volume) = 0;
  // Starts a music clip (looping unless told otherwise), replacing the one playing.
  virtual void PlayMusic(const std::filesystem::path& clip, bool loop) = 0;
  virtual void StopMusic() = 0;
  virtual bool MusicPlaying() const = 0;
  // 0 to 1.
  virtual void SetMusicVolume(float volume) = 0;
};

// Silence, for the headless game and tests; it remembers what the music is doing.
class NullAudioOutput final : public AudioOutput {
 public:
  void PlayEffect(const std::filesystem::path& /*clip*/, float /*pitch*/,
                  float /*volume*/) override {}
  void PlayMusic(const std::filesystem::path& /*clip*/, bool /*loop*/) override { playing_ = true; }
  void StopMusic() override { playing_ = false; }
  bool MusicPlaying() const override { return playing_; }
  void SetMusicVolume(float /*volume*/) override {}

 private:
  bool playing_ = false;
};

}  // namespace torchward::engine
