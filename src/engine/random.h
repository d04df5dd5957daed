#pragma once

#include <cstdint>
#include <iosfwd>
#include <random>
#include <string_view>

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
  bool operator==(const Random& other) const {
    return seed_ == other.seed_ && engine_ == other.engine_;
  }

  // The whole state as one line of text, so that a saved run goes on drawing what it would have
  // drawn: the seed and how many numbers were drawn since ("42 drawn 1000", a few bytes that
  // read back by drawing as many again), or, when that count is unknown or too long to draw
  // again quickly, the seed and the generator's every word.
  friend std::ostream& operator<<(std::ostream& out, const Random& random);
  // Reads what operator<< wrote, either form. On text that is not such a state it sets failbit
  // and leaves the source as it was.
  friend std::istream& operator>>(std::istream& in, Random& random);
  // Whether the whole of `text` is what operator<< writes, told without drawing anything.
  static bool IsState(std::string_view text);

  // The most draws the short form counts: reading it back draws them all over again.
  static constexpr std::uint64_t kMostDrawsToReplay = std::uint64_t{1} << 24;

 private:
  // The generator as the distributions see it, counting what they take from it.
  struct Counted {
    using result_type = std::mt19937_64::result_type;
    static constexpr result_type min() { return std::mt19937_64::min(); }
    static constexpr result_type max() { return std::mt19937_64::max(); }
    result_type operator()() {
      ++random->draws_;
      return random->engine_();
    }
    Random* random;
  };

  std::uint64_t seed_;
  std::mt19937_64 engine_;
  // Numbers drawn since the seed, while that is known (a state read in its long form is not).
  std::uint64_t draws_ = 0;
  bool drawsKnown_ = true;
};

}  // namespace torchward::engine
