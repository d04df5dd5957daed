/*
 * Maps each output frame to a fractional position in the source and blends the two frames around
 * it, channel by channel. Quantize and StepOf share one rounding, so equal steps mean equal
 * pitches.
 */
#include "platform/sdl/pitch_resampler.h"

#include <algorithm>
#include <cmath>

namespace torchward::sdl {

float PitchResampler::Quantize(float pitch) {
  // Written as a negation so that NaN, which fails every comparison, is caught too.
  if (!(pitch > 0) || !std::isfinite(pitch)) {
    return 1;
  }
  const float clamped = std::clamp(pitch, kLowestPitch, kHighestPitch);
  return static_cast<float>(StepOf(clamped)) * kPitchStep;
}

int PitchResampler::StepOf(float pitch) {
  // Rounds because the float division can land just below a whole step; 1.256 gives step 126.
  return static_cast<int>(std::lround(pitch / kPitchStep));
}

std::vector<std::int16_t> PitchResampler::Resample(std::span<const std::int16_t> samples,
                                                   int channels, float pitch) {
  if (channels <= 0 || !(pitch > 0)) {
    return {samples.begin(), samples.end()};
  }
  const std::size_t width = static_cast<std::size_t>(channels);
  // Samples left over after the last whole frame are ignored.
  const std::size_t frames = samples.size() / width;
  if (frames == 0) {
    return {};
  }
  // Three frames at pitch 2 give ceil(1.5) = 2, read from positions 0 and 2.
  const auto outFrames =
      static_cast<std::size_t>(std::ceil(static_cast<double>(frames) / static_cast<double>(pitch)));
  std::vector<std::int16_t> out(outFrames * width);
  for (std::size_t frame = 0; frame < outFrames; ++frame) {
    const double source = static_cast<double>(frame) * pitch;
    const std::size_t before = std::min(static_cast<std::size_t>(source), frames - 1);
    // Past the last frame there is no neighbour, so it blends with itself: four frames at pitch
    // 0.5 end at position 3.5, which repeats frame 3.
    const std::size_t after = std::min(before + 1, frames - 1);
    const double weight = std::clamp(source - static_cast<double>(before), 0.0, 1.0);
    for (std::size_t channel = 0; channel < width; ++channel) {
      const double a = samples[before * width + channel];
      const double b = samples[after * width + channel];
      out[frame * width + channel] = static_cast<std::int16_t>(std::lround(a + (b - a) * weight));
    }
  }
  return out;
}

}  // namespace torchward::sdl
