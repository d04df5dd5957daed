// The hit of each weapon family: the swing through the air, then what it strikes with.
#include <cstdint>

#include "effect_recipe.h"
#include "sound_parts.h"

namespace torchward::forge {
namespace {

// The random source of one take: each family and take has its own, fixed seed.
NoiseSource TakeRandom(std::uint32_t family, int take) {
  return NoiseSource(family * 7919u + static_cast<std::uint32_t>(take) * 104729u + 1u);
}

std::uint32_t Seed(NoiseSource& random) {
  return static_cast<std::uint32_t>(random.Uniform(1.0, 4.0e9));
}

// A clean blade: a bright swish, then steel rings.
Track Sword(int take) {
  NoiseSource random = TakeRandom(1, take);
  Track track(0.55);
  const double swing = random.Uniform(0.12, 0.17);
  AddSwish(track, 0.0, swing + 0.04, random.Uniform(700, 1000), random.Uniform(3500, 5000), 0.7,
           Seed(random));
  AddBurst(track, swing, 0.012, Filter::kHighPass, 3000, 0.5, Seed(random));
  AddRing(track, swing, random.Uniform(1150, 1450), 0.09, 0.35);
  AddThud(track, swing, 320, 140, 0.03, 0.35);
  return track;
}

// Short and light: a quick high flick and a tick.
Track Dagger(int take) {
  NoiseSource random = TakeRandom(2, take);
  Track track(0.3);
  const double swing = random.Uniform(0.06, 0.09);
  AddSwish(track, 0.0, swing + 0.03, random.Uniform(1400, 1900), random.Uniform(5000, 7000), 0.6,
           Seed(random));
  AddBurst(track, swing, 0.008, Filter::kHighPass, 4000, 0.45, Seed(random));
  AddRing(track, swing, random.Uniform(2100, 2600), 0.04, 0.2);
  AddThud(track, swing, 420, 200, 0.02, 0.3);
  return track;
}

// A heavy chop: a low whoosh, a thunk into wood and flesh, a splinter.
Track Axe(int take) {
  NoiseSource random = TakeRandom(3, take);
  Track track(0.6);
  const double swing = random.Uniform(0.16, 0.22);
  AddSwish(track, 0.0, swing + 0.05, random.Uniform(250, 350), random.Uniform(1400, 1900), 0.8,
           Seed(random));
  AddThud(track, swing, random.Uniform(170, 210), 55, 0.07, 0.9);
  AddBurst(track, swing, 0.035, Filter::kBandPass, random.Uniform(500, 700), 0.8, Seed(random));
  AddBurst(track, swing + 0.01, 0.015, Filter::kBandPass, random.Uniform(1800, 2400), 0.4,
           Seed(random));
  AddRing(track, swing, random.Uniform(700, 850), 0.05, 0.12);
  return track;
}

// A blunt blow: a thud that you feel, a dull clank of iron.
Track Mace(int take) {
  NoiseSource random = TakeRandom(4, take);
  Track track(0.5);
  const double swing = random.Uniform(0.13, 0.18);
  AddSwish(track, 0.0, swing + 0.04, random.Uniform(200, 300), random.Uniform(900, 1300), 0.6,
           Seed(random));
  AddThud(track, swing, random.Uniform(110, 140), 45, 0.1, 1.0);
  AddBurst(track, swing, 0.04, Filter::kLowPass, 900, 0.9, Seed(random));
  AddRing(track, swing + 0.005, random.Uniform(480, 620), 0.05, 0.2);
  return track;
}

// The floor shakes: a deep boom, a crunch and a rumble that lingers.
Track Hammer(int take) {
  NoiseSource random = TakeRandom(5, take);
  Track track(0.85);
  const double swing = random.Uniform(0.16, 0.21);
  AddSwish(track, 0.0, swing + 0.05, random.Uniform(150, 220), random.Uniform(700, 1000), 0.6,
           Seed(random));
  AddThud(track, swing, random.Uniform(85, 100), 32, 0.22, 1.0);
  AddBurst(track, swing, 0.05, Filter::kBandPass, random.Uniform(1000, 1400), 0.6, Seed(random));
  Tone rumble;
  rumble.wave = Wave::kNoise;
  rumble.seconds = 0.6;
  rumble.attack = 0.01;
  rumble.decay = 0.18;
  rumble.release = 0.1;
  rumble.volume = 0.9;
  rumble.filter = Filter::kLowPass;
  rumble.cutoffStartHz = 500;
  rumble.cutoffEndHz = 90;
  rumble.seed = Seed(random);
  track.Add(swing, rumble);
  return track;
}

// A staff's blow bursts into flame: a rising hum, a whoomph of fire, crackles.
Track Staff(int take) {
  NoiseSource random = TakeRandom(6, take);
  Track track(0.7);
  Tone hum;
  hum.wave = Wave::kTriangle;
  hum.seconds = 0.3;
  hum.startHz = random.Uniform(260, 320);
  hum.endHz = hum.startHz * 3.0;
  hum.attack = 0.08;
  hum.release = 0.12;
  hum.volume = 0.3;
  hum.vibratoHz = 9.0;
  hum.vibratoSemitones = 0.6;
  track.Add(0.0, hum);
  const double burst = random.Uniform(0.2, 0.25);
  Tone fire;
  fire.wave = Wave::kNoise;
  fire.seconds = 0.42;
  fire.attack = 0.015;
  fire.decay = 0.12;
  fire.release = 0.1;
  fire.volume = 0.9;
  fire.filter = Filter::kLowPass;
  fire.cutoffStartHz = random.Uniform(2800, 3600);
  fire.cutoffEndHz = 350;
  fire.seed = Seed(random);
  track.Add(burst, fire);
  AddThud(track, burst, 150, 60, 0.06, 0.5);
  AddCrackle(track, burst + 0.03, 0.35, 14, 2500, 0.35, Seed(random));
  return track;
}

// A thrust: a short rising hiss, the point going in.
Track Spear(int take) {
  NoiseSource random = TakeRandom(7, take);
  Track track(0.4);
  const double thrust = random.Uniform(0.09, 0.12);
  AddSwish(track, 0.0, thrust + 0.02, random.Uniform(900, 1200), random.Uniform(3000, 4000), 0.6,
           Seed(random));
  AddThud(track, thrust, random.Uniform(700, 900), 300, 0.03, 0.5);
  AddBurst(track, thrust, 0.02, Filter::kBandPass, 1500, 0.5, Seed(random));
  AddThud(track, thrust + 0.01, 160, 70, 0.05, 0.5);
  return track;
}

// A long reaping arc with a cold tone under it.
Track Scythe(int take) {
  NoiseSource random = TakeRandom(8, take);
  Track track(0.75);
  const double sweep = random.Uniform(0.28, 0.34);
  AddSwish(track, 0.0, sweep + 0.06, random.Uniform(500, 700), random.Uniform(2600, 3400), 0.7,
           Seed(random));
  Tone chill;
  chill.wave = Wave::kSine;
  chill.seconds = 0.6;
  chill.startHz = random.Uniform(620, 700);
  chill.endHz = chill.startHz * 0.94;
  chill.attack = 0.15;
  chill.decay = 0.2;
  chill.release = 0.15;
  chill.volume = 0.18;
  chill.vibratoHz = 5.0;
  chill.vibratoSemitones = 0.3;
  track.Add(0.05, chill);
  AddBurst(track, sweep, 0.015, Filter::kHighPass, 2500, 0.5, Seed(random));
  AddRing(track, sweep, random.Uniform(1600, 1900), 0.07, 0.2);
  AddThud(track, sweep, 260, 110, 0.04, 0.3);
  return track;
}

}  // namespace

std::vector<EffectRecipe> WeaponEffects() {
  return {{"sword", 0.85, Sword}, {"dagger", 0.8, Dagger}, {"axe", 0.85, Axe},
          {"mace", 0.85, Mace},   {"hammer", 0.9, Hammer}, {"staff", 0.85, Staff},
          {"spear", 0.85, Spear}, {"scythe", 0.85, Scythe}};
}

}  // namespace torchward::forge
