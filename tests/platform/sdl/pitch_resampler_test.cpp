/*
 * Checks the resampling of interleaved 16-bit audio, where a pitch p turns n frames into n / p
 * rounded up, and the rounding of pitches to steps of 0.01 between 0.1 and 4.
 */
#include "platform/sdl/pitch_resampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace torchward::sdl {
namespace {

TEST(PitchResampler, HigherPitchIsShorterByThePitch) {
  const std::vector<std::int16_t> mono(1000, 100);
  struct Case {
    float pitch;
    std::size_t frames;
  };
  // Part frames round up: 1000 / 1.5 = 666.7 gives 667, and 1000 / 3 = 333.3 gives 334.
  for (const Case& c : {Case{1, 1000}, Case{2, 500}, Case{0.5f, 2000}, Case{1.5f, 667},
                        Case{3, 334}, Case{0.1f, 10000}}) {
    EXPECT_EQ(PitchResampler::Resample(mono, 1, c.pitch).size(), c.frames) << c.pitch;
  }
}

TEST(PitchResampler, KeepsStereoChannelsApart) {
  // With a constant value in each channel, interpolation must return that same value. A sample
  // blended with its neighbour from the other channel would show at once.
  std::vector<std::int16_t> stereo;
  for (int frame = 0; frame < 300; ++frame) {
    stereo.push_back(1000);
    stereo.push_back(-1000);
  }
  for (float pitch : {0.73f, 1.37f, 2.0f}) {
    const std::vector<std::int16_t> out = PitchResampler::Resample(stereo, 2, pitch);
    ASSERT_EQ(out.size() % 2, 0u);
    EXPECT_EQ(out.size() / 2, static_cast<std::size_t>(std::ceil(300 / pitch)));
    for (std::size_t i = 0; i < out.size(); i += 2) {
      ASSERT_EQ(out[i], 1000) << "frame " << i / 2 << " at pitch " << pitch;
      ASSERT_EQ(out[i + 1], -1000) << "frame " << i / 2 << " at pitch " << pitch;
    }
  }
}

TEST(PitchResampler, InterpolatesBetweenFramesAndNeverReadsPastTheEnd) {
  const std::vector<std::int16_t> ramp{0, 100, 200, 300};
  const std::vector<std::int16_t> slow = PitchResampler::Resample(ramp, 1, 0.5f);
  // Output frame i reads source position i * 0.5, so frame 1 lies halfway between 0 and 100 and
  // gives 50. Frame 7 reads 3.5, past the last frame, and holds 300.
  EXPECT_EQ(slow, (std::vector<std::int16_t>{0, 50, 100, 150, 200, 250, 300, 300}));
  // A trailing half frame is ignored, not read.
  const std::vector<std::int16_t> ragged{1, 2, 3};
  // Three samples make one whole stereo frame, hence two samples out.
  EXPECT_EQ(PitchResampler::Resample(ragged, 2, 1).size(), 2u);
  EXPECT_TRUE(PitchResampler::Resample({}, 2, 1.5f).empty());
}

TEST(PitchResampler, QuantizesToStepsInsideTheRange) {
  struct Case {
    float pitch;
    float expected;
  };
  // Zero, negative and non-finite pitches fall back to 1, while finite positive ones outside the
  // range go to its nearer end.
  for (const Case& c :
       {Case{1.004f, 1.0f}, Case{0.996f, 1.0f}, Case{1.256f, 1.26f}, Case{0.0f, 1.0f},
        Case{-2.0f, 1.0f}, Case{std::numeric_limits<float>::quiet_NaN(), 1.0f},
        Case{std::numeric_limits<float>::infinity(), 1.0f}, Case{0.01f, 0.1f}, Case{10.0f, 4.0f}}) {
    EXPECT_FLOAT_EQ(PitchResampler::Quantize(c.pitch), c.expected) << c.pitch;
  }
  // Nearby pitches share one cached copy.
  EXPECT_EQ(PitchResampler::StepOf(PitchResampler::Quantize(1.101f)),
            PitchResampler::StepOf(PitchResampler::Quantize(1.098f)));
  EXPECT_NE(PitchResampler::StepOf(PitchResampler::Quantize(1.11f)),
            PitchResampler::StepOf(PitchResampler::Quantize(1.10f)));
}

}  // namespace
}  // namespace torchward::sdl
