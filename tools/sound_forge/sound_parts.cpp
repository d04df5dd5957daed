/*
 * Builds the reusable pieces of effects by filling in Tone settings and adding them to the
 * caller's track, on top of what is there. Lengths are derived from the decay or duration passed
 * in, so a piece keeps its shape when stretched. AddCrackle is built from many calls to AddBurst.
 */
#include "sound_parts.h"

namespace torchward::forge {

void AddSwish(Track& track, double at, double seconds, double lowHz, double highHz, double volume,
              std::uint32_t seed) {
  Tone swish;
  swish.wave = Wave::kNoise;
  swish.seconds = seconds;
  // As fractions of the length, a swish of 0.2 s rises for 0.09 s, then decays, and is faded out
  // over its last 0.04 s.
  swish.attack = seconds * 0.45;
  swish.decay = seconds * 0.25;
  swish.release = seconds * 0.2;
  swish.volume = volume;
  swish.filter = Filter::kBandPass;
  swish.cutoffStartHz = lowHz;
  swish.cutoffEndHz = highHz;
  swish.resonance = 1.6;
  swish.seed = seed;
  track.Add(at, swish);
}

void AddRing(Track& track, double at, double baseHz, double decay, double volume) {
  struct Partial {
    double ratio;
    double level;
    double life;
  };
  // Ratios of a struck bar rather than a string: this is what makes it sound like metal.
  constexpr Partial kPartials[] = {
      {1.0, 1.0, 1.0}, {2.76, 0.6, 0.55}, {5.40, 0.35, 0.3}, {8.93, 0.15, 0.18}};
  for (const Partial& partial : kPartials) {
    Tone ring;
    ring.wave = Wave::kSine;
    ring.startHz = ring.endHz = baseHz * partial.ratio;
    ring.decay = decay * partial.life;
    // After five decay times the level is below 1 percent, so the end is not heard as a cut. With
    // a decay of 0.05 the highest partial lasts only 0.05 * 0.18 * 5 = 0.045 s.
    ring.seconds = ring.decay * 5.0;
    ring.attack = 0.001;
    ring.release = 0.01;
    ring.volume = volume * partial.level;
    track.Add(at, ring);
  }
}

void AddThud(Track& track, double at, double startHz, double endHz, double decay, double volume) {
  Tone thud;
  thud.wave = Wave::kSine;
  thud.startHz = startHz;
  thud.endHz = endHz;
  thud.decay = decay;
  // The pitch falls over this whole length, so a longer decay also slows the drop.
  thud.seconds = decay * 4.0;
  thud.attack = 0.002;
  thud.release = 0.01;
  thud.volume = volume;
  track.Add(at, thud);
}

void AddBurst(Track& track, double at, double decay, Filter filter, double cutoffHz, double volume,
              std::uint32_t seed) {
  Tone burst;
  burst.wave = Wave::kNoise;
  burst.decay = decay;
  burst.seconds = decay * 4.0;
  burst.attack = 0.001;
  burst.release = 0.01;
  burst.volume = volume;
  burst.filter = filter;
  burst.cutoffStartHz = burst.cutoffEndHz = cutoffHz;
  burst.resonance = 0.9;
  burst.seed = seed;
  track.Add(at, burst);
}

void AddCrackle(Track& track, double at, double seconds, int clicks, double cutoffHz, double volume,
                std::uint32_t seed) {
  NoiseSource random(seed);
  for (int i = 0; i < clicks; ++i) {
    const double when = at + random.Uniform(0.0, seconds);
    // Each click gets a seed of its own; with a shared one, all would be cut from the same noise.
    // A click may start as late as the end of the span and ring up to 0.024 s beyond it.
    AddBurst(track, when, random.Uniform(0.002, 0.006), Filter::kHighPass,
             cutoffHz * random.Uniform(0.7, 1.3), volume * random.Uniform(0.4, 1.0),
             seed + 17u * static_cast<std::uint32_t>(i + 1));
  }
}

}  // namespace torchward::forge
