#include "engine/random.h"

#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace torchward::engine {

Random::Random() : Random(std::random_device{}()) {}

Random::Random(std::uint64_t seed) : seed_(seed), engine_(seed) {}

void Random::Seed(std::uint64_t seed) {
  seed_ = seed;
  engine_.seed(seed);
  draws_ = 0;
  drawsKnown_ = true;
}

int Random::Range(int low, int high) {
  if (low > high) {
    throw std::invalid_argument("Random::Range: low is above high");
  }
  Counted counted{this};
  return std::uniform_int_distribution<int>(low, high)(counted);
}

float Random::Range(float low, float high) {
  if (!(low < high)) {
    return low;
  }
  Counted counted{this};
  return std::uniform_real_distribution<float>(low, high)(counted);
}

namespace {

constexpr std::string_view kDrawnMark = "drawn";

// A state as the text gives it: the seed with the draws since, or with the generator's words.
struct StateText {
  std::uint64_t seed = 0;
  std::optional<std::uint64_t> draws;
  std::mt19937_64 engine;
};

// Reads one state from `in` (failbit when there is none), in plain decimal whatever the
// stream's flags, which it leaves as they were.
StateText ReadStateText(std::istream& in) {
  const std::ios_base::fmtflags flags = in.flags(std::ios_base::dec | std::ios_base::skipws);
  StateText state;
  in >> state.seed >> std::ws;
  if (in && in.peek() == kDrawnMark.front()) {
    std::string mark;
    std::uint64_t draws = 0;
    in >> mark >> draws;
    if (mark != kDrawnMark || draws > Random::kMostDrawsToReplay) {
      in.setstate(std::ios_base::failbit);
    }
    state.draws = draws;
  } else {
    in >> state.engine;
  }
  in.flags(flags);
  return state;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Random& random) {
  // The engine's text is plain decimal numbers, whatever the caller's stream was set to.
  const std::ios_base::fmtflags flags = out.flags(std::ios_base::dec);
  const char fill = out.fill(' ');
  out << random.seed_ << ' ';
  if (random.drawsKnown_ && random.draws_ <= Random::kMostDrawsToReplay) {
    out << kDrawnMark << ' ' << random.draws_;
  } else {
    out << random.engine_;
  }
  out.fill(fill);
  out.flags(flags);
  return out;
}

std::istream& operator>>(std::istream& in, Random& random) {
  StateText state = ReadStateText(in);
  if (!in) {
    return in;
  }
  random.seed_ = state.seed;
  if (state.draws) {
    random.engine_.seed(state.seed);
    random.engine_.discard(*state.draws);
    random.draws_ = *state.draws;
    random.drawsKnown_ = true;
  } else {
    random.engine_ = state.engine;
    random.draws_ = 0;
    random.drawsKnown_ = false;
  }
  return in;
}

bool Random::IsState(std::string_view text) {
  std::istringstream in{std::string(text)};
  ReadStateText(in);
  std::string rest;
  return !in.fail() && !(in >> rest);
}

}  // namespace torchward::engine
