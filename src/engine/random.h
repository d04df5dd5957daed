#pragma once

#include <cstdint>
#include <random>

namespace torchward::engine {

// The one source of randomness of the whole game, so that a seed and an input script
// replay a run exactly. Reached through Random::Instance(); tests reseed it.
class Random {
 public:
  static Random& Instance();

  void Seed(std::uint64_t seed);
  std::uint64_t CurrentSeed() const { return seed_; }

  // A uniform integer from low to high, both included. Requires low <= high.
  int Range(int low, int high);
  // A uniform float from low (included) to high (excluded).
  float Range(float low, float high);
  // A uniform float from 0 to 1.
  float Value() { return Range(0.0f, 1.0f); }

 private:
  Random();
  std::uint64_t seed_;
  std::mt19937_64 engine_;
};

}  // namespace torchward::engine
