#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace torchward::sdl {

// SDL_mixer plays chunks at their recorded speed only, so a pitched effect is a resampled copy
// of the decoded clip: pitch 2 plays it in half the time an octave up. Pitches are rounded to
// steps of kPitchStep, so the copies can be cached per clip and step.
class PitchResampler {
 public:
  static constexpr float kPitchStep = 0.01f;
  static constexpr float kLowestPitch = 0.1f;
  static constexpr float kHighestPitch = 4.0f;

  // The pitch rounded to a step and held inside the range; a pitch that is not a positive
  // number plays at 1.
  static float Quantize(float pitch);
  // The step number of a quantised pitch (100 for 1.0), for cache keys.
  static int StepOf(float pitch);

  // Interleaved 16-bit samples with `channels` channels, played `pitch` times faster, by
  // linear interpolation between neighbouring frames. ceil(frames / pitch) frames come out.
  static std::vector<std::int16_t> Resample(std::span<const std::int16_t> samples, int channels,
                                            float pitch);
};

}  // namespace torchward::sdl
