#include "platform/sdl/master_bus.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace torchward::sdl {
namespace {

constexpr float kFullScale = 32768.0f;

}  // namespace

MasterBus::MasterBus(int sampleRate, int channels)
    : channels_(static_cast<std::size_t>(std::max(channels, 1))),
      window_(std::max<std::size_t>(
          1, static_cast<std::size_t>(std::lround(std::max(sampleRate, 1) * kLookAheadSeconds)))),
      release_(static_cast<float>(std::exp(-1.0 / (std::max(sampleRate, 1) * kReleaseSeconds)))),
      delayed_(window_ * channels_, 0.0f),
      smoothing_(window_, 1.0f),
      smoothingSum_(static_cast<double>(window_)),
      held_(window_),
      sum_(channels_, 0.0f) {}

float MasterBus::Gain() const {
  return static_cast<float>(smoothingSum_ / static_cast<double>(window_));
}

void MasterBus::Mix(std::span<const std::int16_t> music, std::span<BusVoice> voices,
                    std::span<std::int16_t> out) {
  // Summed anew each block, so rounding never builds up in the running sum.
  smoothingSum_ = std::accumulate(smoothing_.begin(), smoothing_.end(), 0.0);
  const std::size_t frames = out.size() / channels_;
  const float scale = kHeadroom / kFullScale;
  for (std::size_t frame = 0; frame < frames; ++frame) {
    const std::size_t at = frame * channels_;
    for (std::size_t channel = 0; channel < channels_; ++channel) {
      sum_[channel] = at + channel < music.size() ? static_cast<float>(music[at + channel]) : 0.0f;
    }
    for (BusVoice& voice : voices) {
      if (voice.next + channels_ > voice.samples.size()) {
        voice.next = voice.samples.size();
        continue;
      }
      for (std::size_t channel = 0; channel < channels_; ++channel) {
        sum_[channel] += static_cast<float>(voice.samples[voice.next + channel]) * voice.gain;
      }
      voice.next += channels_;
    }
    for (float& sample : sum_) {
      sample *= scale;
    }
    Limit(sum_.data(), out.data() + at);
  }
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(frames * channels_), out.end(),
            std::int16_t{0});
}

float MasterBus::HeldGain(float needed) {
  // The smallest gain any frame of the window needs, by a queue of rising gains.
  while (heldCount_ > 0 && held_[(heldFirst_ + heldCount_ - 1) % window_].gain >= needed) {
    --heldCount_;
  }
  held_[(heldFirst_ + heldCount_) % window_] = Held{frame_, needed};
  ++heldCount_;
  while (held_[heldFirst_].frame + window_ <= frame_) {
    heldFirst_ = (heldFirst_ + 1) % window_;
    --heldCount_;
  }
  return held_[heldFirst_].gain;
}

void MasterBus::Limit(const float* in, std::int16_t* out) {
  float peak = 0;
  for (std::size_t channel = 0; channel < channels_; ++channel) {
    peak = std::max(peak, std::abs(in[channel]));
  }
  const float needed = peak > kCeiling ? kCeiling / peak : 1.0f;
  // Each frame's gain is the mean of the window's released gains, each at most what every
  // frame still in the delay line needs: so the frame leaving now is under the ceiling, and
  // the gain falls along a ramp instead of a step.
  released_ = std::min(HeldGain(needed), 1.0f - (1.0f - released_) * release_);
  const std::size_t slot = frame_ % window_;
  smoothingSum_ += static_cast<double>(released_) - static_cast<double>(smoothing_[slot]);
  smoothing_[slot] = released_;
  const float gain = static_cast<float>(smoothingSum_ / static_cast<double>(window_));

  float* current = delayed_.data() + slot * channels_;
  std::copy(in, in + channels_, current);
  // The ring holds the window's frames; the oldest is the next slot.
  const float* leaving = delayed_.data() + ((frame_ + 1) % window_) * channels_;
  for (std::size_t channel = 0; channel < channels_; ++channel) {
    const float sample = std::round(leaving[channel] * gain * kFullScale);
    out[channel] = static_cast<std::int16_t>(std::clamp(sample, -kFullScale, kFullScale - 1));
  }
  ++frame_;
}

}  // namespace torchward::sdl
