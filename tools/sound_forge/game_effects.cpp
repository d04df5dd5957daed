// The effects that are not weapon hits: the chest, the pick-ups, the hero's pain and death,
// the minotaur lord's roar, the click of a button and the close of a run.
#include <cstdint>

#include "effect_recipe.h"
#include "sound_parts.h"

namespace torchward::forge {
namespace {

NoiseSource TakeRandom(std::uint32_t family, int take) {
  return NoiseSource(family * 15485863u + static_cast<std::uint32_t>(take) * 32452843u + 7u);
}

std::uint32_t Seed(NoiseSource& random) {
  return static_cast<std::uint32_t>(random.Uniform(1.0, 4.0e9));
}

// A voice through one band of the throat: a saw gliding from pitchHz to endHz, band-passed
// around formantHz drifting to formantEndHz.
Tone ThroatTone(double pitchHz, double endHz, double formantHz, double formantEndHz,
                double resonance) {
  Tone voice;
  voice.wave = Wave::kSaw;
  voice.startHz = pitchHz;
  voice.endHz = endHz;
  voice.filter = Filter::kBandPass;
  voice.cutoffStartHz = formantHz;
  voice.cutoffEndHz = formantEndHz;
  voice.resonance = resonance;
  return voice;
}

// A blow on the lid, the hinge creaking, a glint of coins inside.
Track Chest(int take) {
  NoiseSource random = TakeRandom(1, take);
  Track track(0.7);
  AddBurst(track, 0.0, 0.03, Filter::kBandPass, random.Uniform(450, 650), 1.0, Seed(random));
  AddThud(track, 0.0, 190, 90, 0.05, 0.7);
  Tone creak;
  creak.wave = Wave::kSaw;
  creak.seconds = random.Uniform(0.22, 0.3);
  creak.startHz = random.Uniform(150, 190);
  creak.endHz = creak.startHz * random.Uniform(1.3, 1.6);
  creak.attack = 0.04;
  creak.release = 0.06;
  creak.volume = 0.35;
  creak.tremoloHz = random.Uniform(28, 40);
  creak.tremoloDepth = 0.7;
  creak.filter = Filter::kBandPass;
  creak.cutoffStartHz = 900;
  creak.cutoffEndHz = 1300;
  creak.resonance = 3.0;
  track.Add(0.08, creak);
  const double glint = 0.1 + creak.seconds;
  AddRing(track, glint, random.Uniform(2000, 2300), 0.05, 0.2);
  AddRing(track, glint + 0.06, random.Uniform(2500, 2900), 0.05, 0.15);
  return track;
}

// The hero is hit: a short grunt through a throat-like band, on top of the blow.
Track HeroHurt(int take) {
  NoiseSource random = TakeRandom(2, take);
  Track track(0.4);
  AddBurst(track, 0.0, 0.03, Filter::kLowPass, 1200, 0.8, Seed(random));
  AddThud(track, 0.0, 140, 60, 0.06, 0.6);
  const double pitch = random.Uniform(140, 200);
  const double vowel = random.Uniform(600, 800);
  for (double formant : {vowel, vowel * 1.75}) {
    Tone grunt = ThroatTone(pitch, pitch * 0.62, formant, formant * 0.8, 4.0);
    grunt.seconds = random.Uniform(0.2, 0.26);
    grunt.attack = 0.012;
    grunt.decay = 0.12;
    grunt.release = 0.05;
    grunt.volume = formant == vowel ? 1.0 : 0.45;
    track.Add(0.015, grunt);
  }
  return track;
}

// A cork pops, a few gulps, then the soft shimmer of healing.
Track Bottle(int take) {
  NoiseSource random = TakeRandom(3, take);
  Track track(0.75);
  AddBurst(track, 0.0, 0.01, Filter::kHighPass, 2000, 0.6, Seed(random));
  AddThud(track, 0.0, 900, 300, 0.02, 0.5);
  const int gulps = 3 + take % 2;
  for (int i = 0; i < gulps; ++i) {
    Tone gulp;
    gulp.wave = Wave::kSine;
    gulp.seconds = 0.06;
    gulp.startHz = random.Uniform(220, 300);
    gulp.endHz = gulp.startHz * random.Uniform(2.0, 2.6);
    gulp.attack = 0.005;
    gulp.decay = 0.025;
    gulp.volume = 0.7;
    track.Add(0.08 + 0.09 * i, gulp);
  }
  const double shimmer = 0.1 + 0.09 * gulps;
  for (double ratio : {1.0, 1.5, 2.0}) {
    Tone glow;
    glow.wave = Wave::kSine;
    glow.seconds = 0.3;
    glow.startHz = glow.endHz = random.Uniform(860, 900) * ratio;
    glow.attack = 0.03;
    glow.decay = 0.1;
    glow.release = 0.08;
    glow.volume = 0.18 / ratio;
    glow.vibratoHz = 7.0;
    glow.vibratoSemitones = 0.25;
    track.Add(shimmer + 0.03 * ratio, glow);
  }
  return track;
}

// The bright two-note chime of a coin.
Track CoinPickup(int take) {
  // Each take a different rising interval, so that picking many coins is never one sound.
  constexpr double kPairs[kTakesPerEffect][2] = {
      {987.8, 1318.5}, {1046.5, 1568.0}, {880.0, 1318.5}, {1174.7, 1760.0}};
  NoiseSource random = TakeRandom(4, take);
  Track track(0.42);
  const double* pair = kPairs[take % kTakesPerEffect];
  const double gap = random.Uniform(0.06, 0.08);
  for (int note = 0; note < 2; ++note) {
    Tone chime;
    chime.wave = Wave::kSquare;
    chime.duty = 0.25;
    chime.seconds = note == 0 ? gap + 0.01 : 0.32;
    chime.startHz = chime.endHz = pair[note];
    chime.attack = 0.002;
    chime.decay = note == 0 ? 0.0 : 0.09;
    chime.release = 0.01;
    chime.volume = 0.4;
    chime.filter = Filter::kLowPass;
    chime.cutoffStartHz = chime.cutoffEndHz = 5000;
    track.Add(note * gap, chime);
  }
  AddRing(track, gap, pair[1] * 2.0, 0.05, 0.1);
  return track;
}

// A blade drawn out of its sheath and caught: a rising scrape, a ring, a grip.
Track WeaponPickup(int take) {
  NoiseSource random = TakeRandom(5, take);
  Track track(0.6);
  Tone scrape;
  scrape.wave = Wave::kNoise;
  scrape.seconds = random.Uniform(0.14, 0.2);
  scrape.attack = 0.03;
  scrape.release = 0.03;
  scrape.volume = 0.6;
  scrape.filter = Filter::kBandPass;
  scrape.cutoffStartHz = random.Uniform(2200, 2800);
  scrape.cutoffEndHz = random.Uniform(5000, 6500);
  scrape.resonance = 5.0;
  scrape.tremoloHz = random.Uniform(50, 70);
  scrape.tremoloDepth = 0.5;
  scrape.seed = Seed(random);
  track.Add(0.0, scrape);
  AddRing(track, scrape.seconds, random.Uniform(1300, 1700), 0.12, 0.35);
  AddThud(track, scrape.seconds + 0.02, 250, 120, 0.03, 0.4);
  AddBurst(track, scrape.seconds + 0.02, 0.02, Filter::kBandPass, 800, 0.4, Seed(random));
  return track;
}

// The minotaur lord's roar: a throat of detuned saws that swells up and sinks, shaken by
// a growl, with breath through it.
Track DragonRoar(int take) {
  NoiseSource random = TakeRandom(6, take);
  Track track(1.8);
  const double base = random.Uniform(52, 64);
  const double growl = random.Uniform(24, 32);
  for (double detune : {1.0, 1.013, 0.988}) {
    Tone rise;
    rise.wave = Wave::kSaw;
    rise.seconds = 0.7;
    rise.startHz = base * detune;
    rise.endHz = base * 1.6 * detune;
    rise.attack = 0.25;
    rise.release = 0.25;
    rise.volume = 0.35;
    rise.tremoloHz = growl;
    rise.tremoloDepth = 0.6;
    rise.filter = Filter::kLowPass;
    rise.cutoffStartHz = 500;
    rise.cutoffEndHz = 1100;
    rise.resonance = 1.5;
    track.Add(0.0, rise);
    Tone fall = rise;
    fall.seconds = 1.25;
    fall.startHz = base * 1.6 * detune;
    fall.endHz = base * 0.8 * detune;
    fall.attack = 0.2;
    fall.release = 0.7;
    fall.cutoffStartHz = 1100;
    fall.cutoffEndHz = 350;
    track.Add(0.5, fall);
  }
  Tone breath;
  breath.wave = Wave::kNoise;
  breath.seconds = 1.6;
  breath.attack = 0.3;
  breath.release = 0.8;
  breath.volume = 0.5;
  breath.tremoloHz = growl;
  breath.tremoloDepth = 0.5;
  breath.filter = Filter::kBandPass;
  breath.cutoffStartHz = 400;
  breath.cutoffEndHz = 900;
  breath.resonance = 1.2;
  breath.seed = Seed(random);
  track.Add(0.05, breath);
  AddThud(track, 0.0, 70, 40, 0.4, 0.4);
  return track;
}

// A button press: a dry tick, quiet enough to hear a hundred times.
Track UiClick(int take) {
  NoiseSource random = TakeRandom(7, take);
  Track track(0.08);
  Tone tick;
  tick.wave = Wave::kSquare;
  tick.seconds = 0.018;
  tick.startHz = random.Uniform(1500, 2000);
  tick.endHz = tick.startHz * 0.7;
  tick.attack = 0.001;
  tick.decay = 0.006;
  tick.volume = 0.5;
  track.Add(0.0, tick);
  AddThud(track, 0.0, random.Uniform(550, 700), 300, 0.01, 0.5);
  AddBurst(track, 0.0, 0.004, Filter::kHighPass, 5000, 0.3, Seed(random));
  return track;
}

// The hero falls: a last groan sinking away, the body on the floor, the torch hissing out.
Track HeroDeath(int take) {
  NoiseSource random = TakeRandom(8, take);
  Track track(1.3);
  const double pitch = random.Uniform(150, 185);
  const double vowel = random.Uniform(550, 700);
  for (double formant : {vowel, vowel * 1.6}) {
    Tone groan = ThroatTone(pitch, pitch * 0.45, formant, formant * 0.6, 3.5);
    groan.seconds = random.Uniform(0.6, 0.7);
    groan.attack = 0.03;
    groan.decay = 0.35;
    groan.release = 0.15;
    groan.volume = formant == vowel ? 0.9 : 0.4;
    groan.vibratoHz = random.Uniform(5, 7);
    groan.vibratoSemitones = 0.4;
    track.Add(0.0, groan);
  }
  const double fall = random.Uniform(0.5, 0.58);
  AddThud(track, fall, 120, 45, 0.12, 0.9);
  AddBurst(track, fall, 0.05, Filter::kLowPass, 700, 0.5, Seed(random));
  Tone hiss;
  hiss.wave = Wave::kNoise;
  hiss.seconds = 0.55;
  hiss.attack = 0.01;
  hiss.decay = 0.18;
  hiss.release = 0.1;
  hiss.volume = 0.3;
  hiss.filter = Filter::kHighPass;
  hiss.cutoffStartHz = 3000;
  hiss.cutoffEndHz = 6000;
  hiss.seed = Seed(random);
  track.Add(fall + 0.15, hiss);
  AddCrackle(track, fall + 0.12, 0.4, 6, 2500, 0.15, Seed(random));
  return track;
}

// The run is over: a slow falling minor line over a low drone, dying away.
Track GameOver(int take) {
  // Each take a key a little apart, all in the music's dark colour.
  constexpr double kRoots[kTakesPerEffect] = {220.0, 207.65, 233.08, 196.0};
  constexpr double kLine[] = {2.0, 1.682, 1.498, 1.189, 1.0};  // octave, sixth, fifth, third
  NoiseSource random = TakeRandom(9, take);
  Track track(2.2);
  const double root = kRoots[take % kTakesPerEffect];
  double at = 0;
  for (const double step : kLine) {
    Tone note;
    note.wave = Wave::kTriangle;
    note.startHz = note.endHz = root * step;
    note.seconds = step == 1.0 ? 1.2 : 0.34;
    note.attack = 0.01;
    note.decay = step == 1.0 ? 0.45 : 0.2;
    note.release = 0.08;
    note.volume = 0.5;
    note.vibratoHz = 5.0;
    note.vibratoSemitones = step == 1.0 ? 0.15 : 0.0;
    track.Add(at, note);
    at += random.Uniform(0.22, 0.26);
  }
  Tone drone;
  drone.wave = Wave::kSaw;
  drone.seconds = 2.1;
  drone.startHz = drone.endHz = root / 2;
  drone.attack = 0.3;
  drone.decay = 0.8;
  drone.release = 0.5;
  drone.volume = 0.25;
  drone.filter = Filter::kLowPass;
  drone.cutoffStartHz = 600;
  drone.cutoffEndHz = 250;
  track.Add(0.0, drone);
  return track;
}

}  // namespace

std::vector<EffectRecipe> GameEffects() {
  return {{"chest", 0.85, Chest},
          {"hero_hurt", 0.85, HeroHurt},
          {"bottle", 0.8, Bottle},
          {"coin_pickup", 0.7, CoinPickup},
          {"weapon_pickup", 0.8, WeaponPickup},
          {"Dragon_Roar", 0.9, DragonRoar},
          {"ui_click", 0.55, UiClick},
          {"hero_death", 0.85, HeroDeath},
          {"game_over", 0.75, GameOver}};
}

}  // namespace torchward::forge
