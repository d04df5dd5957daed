#pragma once

#include <cstdint>
#include <iosfwd>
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

  // Equal sources have the same seed and have drawn as far: they draw the same numbers next.
  bool operator==(const Random&) const = default;

  // The whole state (the seed and how far the draws have gone) as one line of text, so that a
  // saved run goes on drawing what it would have drawn.
  friend std::ostream& operator<<(std::ostream& out, const Random& random);
  // Reads what operator<< wrote. On text that is not such a state it sets failbit and leaves
  // the source as it was.
  friend std::istream& operator>>(std::istream& in, Random& random);

 private:
  std::uint64_t seed_;
  std::mt19937_64 engine_;
};

}  // namespace torchward::engine
