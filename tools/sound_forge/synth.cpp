/*
 * Generates tones sample by sample and sums them into a Track's buffer. For each sample,
 * Track::Add glides the pitch, advances the oscillator, shapes the envelope, filters the wave and
 * adds the result. Noise and filter state are created afresh for each tone, so a tone's sound
 * depends on its settings alone. Sums are not limited while adding; Normalize brings a finished
 * track to its level.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace torchward::forge {
namespace {

// A state-variable filter in its trapezoidal form: stable at every cutoff up to Nyquist.
class StateVariableFilter {
 public:
  // Call once per sample in order, since the two stored values carry the signal's past.
  // Coefficients are recomputed each time, which lets the cutoff sweep within a tone.
  double Process(double input, Filter mode, double cutoffHz, double q) {
    // The clamp keeps the tangent's argument below pi / 2, where it would blow up.
    const double nyquistSafe = 0.45 * kSampleRate;
    const double g =
        std::tan(std::numbers::pi * std::clamp(cutoffHz, 20.0, nyquistSafe) / kSampleRate);
    const double k = 1.0 / std::max(q, 0.05);
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = input - ic2eq_;
    const double v1 = a1 * ic1eq_ + a2 * v3;
    const double v2 = ic2eq_ + a2 * ic1eq_ + a3 * v3;
    ic1eq_ = 2.0 * v1 - ic1eq_;
    ic2eq_ = 2.0 * v2 - ic2eq_;
    switch (mode) {
      case Filter::kLowPass:
        return v2;
      case Filter::kBandPass:
        // The band output is not scaled back by k, so its gain at the centre equals q: a resonance
        // of 4 makes that frequency four times as strong.
        return v1;
      case Filter::kHighPass:
        return input - k * v1 - v2;
      case Filter::kNone:
        break;
    }
    return input;
  }

 private:
  double ic1eq_ = 0.0;
  double ic2eq_ = 0.0;
};

// Expects a phase from 0 up to but not including 1. Only noise draws from the source and ignores
// the phase.
double Oscillator(Wave wave, double phase, double duty, NoiseSource& noise) {
  switch (wave) {
    case Wave::kSine:
      return std::sin(2.0 * std::numbers::pi * phase);
    case Wave::kSquare:
      return phase < duty ? 1.0 : -1.0;
    case Wave::kSaw:
      return 2.0 * phase - 1.0;
    case Wave::kTriangle:
      return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    case Wave::kNoise:
      return noise.Next();
  }
  return 0.0;
}

// Exponential glide from `from` to `to` as `progress` goes from 0 to 1.
double Glide(double from, double to, double progress) {
  // A ratio needs both ends above zero; otherwise the glide falls back to a straight line.
  if (from <= 0.0 || to <= 0.0) {
    return from + (to - from) * progress;
  }
  return from * std::pow(to / from, progress);
}

// Negative times count as zero, so a tone placed before the start begins at sample 0.
std::size_t SampleCount(double seconds) {
  return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * kSampleRate));
}

}  // namespace

// A zero state would stay zero through every shift and xor, giving a constant instead of noise.
NoiseSource::NoiseSource(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9e3779b9u) {}

float NoiseSource::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(static_cast<double>(state_) / 2147483647.5 - 1.0);
}

// Shares its state with Next, so adding or reordering draws changes all later values from the same
// source.
double NoiseSource::Uniform(double low, double high) {
  return low + (high - low) * (0.5 + 0.5 * static_cast<double>(Next()));
}

Track::Track(double seconds) : samples_(SampleCount(seconds), 0.0f) {}

double Track::Seconds() const {
  return static_cast<double>(samples_.size()) / kSampleRate;
}

void Track::Add(double at, const Tone& tone, bool wrap) {
  const std::size_t start = SampleCount(at);
  const std::size_t count = SampleCount(tone.seconds);
  // An empty track must leave here, before the wrap below would divide by its size.
  if (samples_.empty()) {
    return;
  }
  NoiseSource noise(tone.seed);
  StateVariableFilter filter;
  double phase = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t index = start + i;
    if (index >= samples_.size()) {
      if (!wrap) {
        break;
      }
      // The remainder also handles a tone longer than the track, which then laps over itself.
      index %= samples_.size();
    }
    const double t = static_cast<double>(i) / kSampleRate;
    const double progress = static_cast<double>(i) / static_cast<double>(count);
    double hz = Glide(tone.startHz, tone.endHz, progress);
    if (tone.vibratoHz > 0.0) {
      hz *= std::pow(2.0, tone.vibratoSemitones / 12.0 *
                              std::sin(2.0 * std::numbers::pi * tone.vibratoHz * t));
    }
    // Summing small steps keeps the wave continuous while the pitch moves; computing the phase
    // from time and the current pitch would make it jump.
    phase += hz / kSampleRate;
    phase -= std::floor(phase);

    // Rises linearly, then decays exponentially, or holds at full level when decay is zero. An
    // attack of zero skips the first branch and so its division.
    double envelope = 1.0;
    if (t < tone.attack) {
      envelope = t / tone.attack;
    } else if (tone.decay > 0.0) {
      envelope = std::exp(-(t - tone.attack) / tone.decay);
    }
    const double left = tone.seconds - t;
    if (tone.release > 0.0 && left < tone.release) {
      // The release multiplies what is left of the envelope, so it reaches zero at the tone's end
      // whatever the decay.
      envelope *= std::max(0.0, left / tone.release);
    }
    if (tone.tremoloHz > 0.0) {
      // The gain swings between 1 and 1 - depth: a depth of 0.6 dips to 0.4 and never boosts.
      envelope *= 1.0 - tone.tremoloDepth *
                            (0.5 + 0.5 * std::sin(2.0 * std::numbers::pi * tone.tremoloHz * t));
    }
    double value = Oscillator(tone.wave, phase, tone.duty, noise);
    if (tone.filter != Filter::kNone) {
      value = filter.Process(value, tone.filter,
                             Glide(tone.cutoffStartHz, tone.cutoffEndHz, progress), tone.resonance);
    }
    samples_[index] += static_cast<float>(tone.volume * envelope * value);
  }
}

// Whatever reaches past this track's end is dropped, not wrapped.
void Track::Mix(const Track& other, double at, double gain) {
  const std::size_t start = SampleCount(at);
  for (std::size_t i = 0; i < other.samples_.size() && start + i < samples_.size(); ++i) {
    samples_[start + i] += static_cast<float>(gain * other.samples_[i]);
  }
}

void Track::Normalize(double peak) {
  float loudest = 0.0f;
  for (float sample : samples_) {
    loudest = std::max(loudest, std::fabs(sample));
  }
  // Silence has no peak to scale from, and dividing by it would fill the track with invalid
  // values.
  if (loudest <= 0.0f) {
    return;
  }
  const float gain = static_cast<float>(peak) / loudest;
  for (float& sample : samples_) {
    sample *= gain;
  }
}

}  // namespace torchward::forge
