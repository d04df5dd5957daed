#include "engine/random.h"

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
  if (!(low < high)) {
    return low;
  }
  return std::uniform_real_distribution<float>(low, high)(engine_);
}

}  // namespace torchward::engine
