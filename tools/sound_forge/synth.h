#pragma once

#include <cstdint>
#include <vector>

namespace torchward::forge {

// Every clip the game ships is mono at this rate: plenty for effects and a chiptune-like
// score, and half the size of CD rate.
constexpr int kSampleRate = 22050;

// White noise and random parameters that are the same on every machine and every run
// (xorshift32), so the generated files never change unless their recipe does.
class NoiseSource {
 public:
  explicit NoiseSource(std::uint32_t seed);
  // A uniform value from -1 to 1.
  float Next();
  // A uniform value from low to high.
  double Uniform(double low, double high);

 private:
  std::uint32_t state_;
};

enum class Wave { kSine, kSquare, kSaw, kTriangle, kNoise };
enum class Filter { kNone, kLowPass, kBandPass, kHighPass };

// One synthesised sound: an oscillator (or noise) whose pitch glides exponentially from
// startHz to endHz, shaped by an envelope and an optional resonant filter whose cutoff
// glides the same way.
struct Tone {
  Wave wave = Wave::kSine;
  double seconds = 0.2;
  double startHz = 440.0;
  double endHz = 440.0;
  double volume = 0.5;
  double attack = 0.004;   // linear rise, seconds
  double decay = 0.0;      // time constant of the exponential fall after it; 0 holds
  double release = 0.004;  // linear fall over the last seconds
  double duty = 0.5;       // the high part of a square's cycle
  double vibratoHz = 0.0;
  double vibratoSemitones = 0.0;
  double tremoloHz = 0.0;     // amplitude wobble, for growls and rattles
  double tremoloDepth = 0.0;  // 0 none, 1 down to silence
  Filter filter = Filter::kNone;
  double cutoffStartHz = 2000.0;
  double cutoffEndHz = 2000.0;
  double resonance = 0.7;  // the filter's Q
  std::uint32_t seed = 1;  // of the noise
};

// A mono buffer that tones are added into.
class Track {
 public:
  explicit Track(double seconds);

  double Seconds() const;
  // Adds `tone` starting `at` seconds in; what runs past the end is dropped, unless
  // `wrap`, when it comes round to the start (for loops).
  void Add(double at, const Tone& tone, bool wrap = false);
  // Adds `other` scaled by `gain`, starting `at` seconds in.
  void Mix(const Track& other, double at, double gain);
  // Scales so that the loudest sample reaches `peak` (a silent track stays silent).
  void Normalize(double peak);
  std::vector<float>& Samples() { return samples_; }
  const std::vector<float>& Samples() const { return samples_; }

 private:
  std::vector<float> samples_;
};

}  // namespace torchward::forge
