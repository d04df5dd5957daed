/*
 * Pairs a 64-bit Mersenne Twister with the seed it was started from. Draws advance the engine and
 * leave the stored seed alone, so CurrentSeed still tells where the sequence began. The stream
 * operators write and read the seed first, then the engine's state.
 */
#include "engine/random.h"

#include <istream>
#include <ostream>
#include <stdexcept>

namespace torchward::engine {

Random::Random() : Random(std::random_device{}()) {}

Random::Random(std::uint64_t seed) : seed_(seed), engine_(seed) {}

void Random::Seed(std::uint64_t seed) {
  seed_ = seed;
  engine_.seed(seed);
}

int Random::Range(int low, int high) {
  if (low > high) {
    throw std::invalid_argument("Random::Range: low is above high");
  }
  return std::uniform_int_distribution<int>(low, high)(engine_);
}

float Random::Range(float low, float high) {
  // Written as a negation so that a NaN bound ends here too. Equal, reversed or NaN bounds return
  // low without drawing, so the engine does not advance.
  if (!(low < high)) {
    return low;
  }
  return std::uniform_real_distribution<float>(low, high)(engine_);
}

std::ostream& operator<<(std::ostream& out, const Random& random) {
  // The engine's text is plain decimal numbers, whatever the caller's stream was set to.
  const std::ios_base::fmtflags flags = out.flags(std::ios_base::dec);
  const char fill = out.fill(' ');
  out << random.seed_ << ' ' << random.engine_;
  out.fill(fill);
  out.flags(flags);
  return out;
}

std::istream& operator>>(std::istream& in, Random& random) {
  const std::ios_base::fmtflags flags = in.flags(std::ios_base::dec | std::ios_base::skipws);
  std::uint64_t seed = 0;
  // Reading into locals keeps a failure in the second part from pairing a new seed with the old
  // engine.
  std::mt19937_64 engine;
  in >> seed >> engine;
  if (in) {
    random.seed_ = seed;
    random.engine_ = engine;
  }
  in.flags(flags);
  return in;
}

}  // namespace torchward::engine
