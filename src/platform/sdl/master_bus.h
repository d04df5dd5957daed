#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace torchward::sdl {

// One effect being played: its interleaved 16-bit samples (as many channels as the bus), the
// next sample to play and its volume. It is done once `next` reaches the end.
struct BusVoice {
  std::span<const std::int16_t> samples;
  std::size_t next = 0;
  float gain = 1;

  bool Finished() const { return next >= samples.size(); }
};

// The last stage of the game's sound: the music and every effect playing summed, lowered by a
// fixed headroom, and held under a ceiling below full scale by a look-ahead limiter. With the
// headroom the music at full volume and any one effect fit under the ceiling untouched; only a
// stack of effects makes the limiter lower the gain, over a few milliseconds before the loud
// frame arrives and back over a quarter of a second after, so nothing clips and nothing pumps.
// The output runs LookAheadFrames() - 1 frames behind its input. It touches no device: buffers
// in and out.
class MasterBus {
 public:
  static constexpr float kHeadroom = 0.5f;      // -6 dB
  static constexpr float kCeiling = 0.891251f;  // -1 dBFS
  static constexpr double kLookAheadSeconds = 0.004;
  static constexpr double kReleaseSeconds = 0.25;

  // Requires a positive sample rate and channel count.
  MasterBus(int sampleRate, int channels);

  // Mixes out.size() samples: the music (empty for silence, else as long as out; it may be
  // out itself) plus each voice from its `next` sample at its gain, which moves each voice on.
  void Mix(std::span<const std::int16_t> music, std::span<BusVoice> voices,
           std::span<std::int16_t> out);

  // The limiter's gain on the last frame out: 1 while it is not holding anything down.
  float Gain() const;
  // How many frames the limiter sees of each loud frame before it is heard, this one included.
  int LookAheadFrames() const { return static_cast<int>(window_); }

 private:
  struct Held {
    std::size_t frame;
    float gain;
  };

  // Takes one frame of the sum (full scale 1) and writes the frame that leaves now.
  void Limit(const float* in, std::int16_t* out);
  float HeldGain(float needed);

  std::size_t channels_;
  std::size_t window_;  // frames of look-ahead, and of the gain's smoothing
  float release_;       // how much of the way back to 1 the gain stays each frame
  std::vector<float> delayed_;
  std::vector<float> smoothing_;  // the last window_ released gains
  double smoothingSum_;
  std::vector<Held> held_;  // the smallest gains needed in the window, oldest first
  std::size_t heldFirst_ = 0;
  std::size_t heldCount_ = 0;
  float released_ = 1;
  std::size_t frame_ = 0;
  std::vector<float> sum_;
};

}  // namespace torchward::sdl
