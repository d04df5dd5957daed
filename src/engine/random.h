#pragma once

#include <cstdint>
#include <random>

namespace torchward::engine {

// A seedable source of uniform numbers. The game's one source belongs to the runtime
// (Runtime::GetRandom), so that a seed and an input script replay a run exactly; the rules
// take it as a parameter, and a test makes its own.
class Random {
 public:
  // Seeded from the system's entropy.
  Random();
  explicit Random(std::uint64_t seed);

  void Seed(std::uint64_t seed);
  std::uint64_t CurrentSeed() const { return seed_; }

  // A uniform integer from low to high, both included. Requires low <= high.
  int Range(int low, int high);
  // A uniform float from low (included) to high (excluded).
  float Range(float low, float high);
  // A uniform float from 0 to 1.
  float Value() { return Range(0.0f, 1.0f); }

 private:
  std::uint64_t seed_;
  std::mt19937_64 engine_;
};

}  // namespace torchward::engine
