/*
 * Renders the looping tune by adding synthesised tones to Track buffers of one fixed length. The
 * lead goes onto a track of its own, because AddEcho needs it dry and copies both it and its
 * repeats into the mix; bass, pad, arpeggio and drums are then added straight to the mix. Those
 * four place their notes by bar number, while the lead follows the note lengths of the parsed
 * melody. Every Track::Add here wraps, so a tail past the last bar sounds at the start. Limiting
 * and scaling come last, since they depend on the full sum.
 */
#include "music_theme.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "score.h"

namespace torchward::forge {
namespace {

constexpr double kBeatsPerMinute = 100.0;
// A beat lasts 60 / 100 s and an eighth is half of it: 0.3 s, which makes a bar 2.4 s long.
constexpr double kEighth = 30.0 / kBeatsPerMinute;
constexpr int kEighthsPerBar = 8;
constexpr int kBars = 16;
constexpr double kLoopSeconds = kEighth * kEighthsPerBar * kBars;

// One chord per bar: eight bars of the theme, eight of its answer.
constexpr std::array<std::string_view, kBars> kChords = {
    "Dm", "Bb", "F", "C", "Dm", "Gm", "A", "A", "Bb", "F", "Gm", "A", "Bb", "C", "A", "A"};

// The melody, one line per bar of eight eighths.
constexpr std::string_view kMelody =
    "D5:2 A4 D5 F5:2 E5 D5\n"
    "D5:3 C5 Bb4:2 F4:2\n"
    "A4:2 C5 F5 A5:2 G5 F5\n"
    "G5:2 E5:2 C5:4\n"
    "F5:2 E5 D5 A5:2 F5:2\n"
    "G5:2 Bb5 A5 G5:2 D5:2\n"
    "E5:2 C#5 E5 A5:2 G5 E5\n"
    "C#5:4 A4:2 r:2\n"
    "F5:3 G5 F5:2 D5:2\n"
    "C5:2 F5:2 A5:3 G5\n"
    "Bb5:2 A5 G5 D5:2 G5:2\n"
    "A5:6 E5:2\n"
    "D6:2 C6 Bb5 A5:2 F5:2\n"
    "G5:2 E5 C5 G5:2 C6:2\n"
    "A5:2 G5 F5 E5:2 C#5:2\n"
    "E5:3 D5 C#5:2 A4:2\n";

// Bars count from 0, so the answer, at bar 8, starts at 8 * 8 * 0.3 = 19.2 s.
double BarStart(int bar) {
  return bar * kEighthsPerBar * kEighth;
}

// Root, third and fifth of a bar's chord, the root in octave 2.
std::vector<double> BarChord(int bar) {
  return ChordTones(kChords[static_cast<std::size_t>(bar)]);
}

// The length is checked before any tone is added: a melody that is not 16 * 8 = 128 eighths long
// would leave a hole at the end or wrap over its own beginning.
void AddLead(Track& lead) {
  const std::vector<Note> melody = ParsePart(kMelody);
  int eighths = 0;
  for (const Note& note : melody) {
    eighths += note.eighths;
  }
  if (eighths != kBars * kEighthsPerBar) {
    throw std::logic_error("the melody is " + std::to_string(eighths) + " eighths long, not " +
                           std::to_string(kBars * kEighthsPerBar));
  }
  double at = 0.0;
  for (const Note& note : melody) {
    const double length = note.eighths * kEighth;
    // A rest adds no tone but still moves the clock on below.
    if (note.hz > 0.0) {
      Tone tone;
      tone.wave = Wave::kSquare;
      tone.duty = 0.25;
      // Sounding for 92 percent of the written length leaves a small gap between notes; the clock
      // advances by the full length, so the rhythm does not drift.
      tone.seconds = length * 0.92;
      tone.startHz = tone.endHz = note.hz;
      tone.attack = 0.01;
      tone.decay = 0.45;
      tone.release = 0.05;
      tone.volume = 0.26;
      // Vibrato is kept for notes of three eighths (0.9 s) or longer, such as "D5:3".
      tone.vibratoHz = note.eighths >= 3 ? 5.5 : 0.0;
      tone.vibratoSemitones = 0.15;
      tone.filter = Filter::kLowPass;
      tone.cutoffStartHz = 3200;
      tone.cutoffEndHz = 1600;
      lead.Add(at, tone, true);
      // A quiet sine an octave down gives the thin square some body.
      Tone body = tone;
      body.wave = Wave::kSine;
      body.startHz = body.endHz = note.hz / 2.0;
      body.filter = Filter::kNone;
      body.volume = 0.12;
      lead.Add(at, body, true);
    }
    at += length;
  }
}

// The lead's echo: three repeats, three eighths apart, read round the loop so that the
// repeats of the last bar fall on the first.
void AddEcho(Track& mix, const Track& dry) {
  const std::vector<float>& source = dry.Samples();
  std::vector<float>& target = mix.Samples();
  const std::size_t size = source.size();
  const auto delay = static_cast<std::size_t>(std::llround(3 * kEighth * kSampleRate));
  for (std::size_t i = 0; i < size; ++i) {
    float wet = 0.0f;
    float gain = 0.3f;
    for (std::size_t repeat = 1; repeat <= 3; ++repeat) {
      // The index is unsigned, so three whole lengths are added before the delay is taken off, to
      // keep it from going below zero. With size 10, delay 4 and i 2, the first repeat reads (2 +
      // 30 - 4) % 10 = 8, near the end of the loop. The repeats have gains of 0.3, 0.15 and 0.075.
      wet += gain * source[(i + size * 3 - (repeat * delay) % size) % size];
      gain *= 0.5f;
    }
    // This is where the dry lead itself enters the mix. The target is indexed by the source's
    // size, so it must be at least as long.
    target[i] += source[i] + wet;
  }
}

void AddBass(Track& track) {
  // Per bar: root, root, root an octave up, fifth, root, octave, fifth, octave.
  constexpr std::array<int, kEighthsPerBar> kPattern = {0, 0, 3, 2, 0, 3, 2, 3};
  for (int bar = 0; bar < kBars; ++bar) {
    const std::vector<double> chord = BarChord(bar);
    for (int eighth = 0; eighth < kEighthsPerBar; ++eighth) {
      const int step = kPattern[static_cast<std::size_t>(eighth)];
      // Steps 0 to 2 index the chord's tones; 3 means the root doubled, which the chord does not
      // hold. For Dm that is 73.4 * 2 = 146.8 Hz.
      const double hz = step == 3 ? chord[0] * 2.0 : chord[static_cast<std::size_t>(step)];
      Tone bass;
      bass.wave = Wave::kTriangle;
      bass.seconds = kEighth * 0.85;
      bass.startHz = bass.endHz = hz;
      bass.attack = 0.005;
      bass.decay = 0.25;
      bass.release = 0.03;
      bass.volume = 0.34;
      track.Add(BarStart(bar) + eighth * kEighth, bass, true);
      // The copy keeps pitch, timing and envelope, so both layers move as one note; the filtered
      // saw adds overtones that the triangle has only weakly.
      Tone grit = bass;
      grit.wave = Wave::kSaw;
      grit.volume = 0.1;
      grit.filter = Filter::kLowPass;
      grit.cutoffStartHz = 700;
      grit.cutoffEndHz = 300;
      track.Add(BarStart(bar) + eighth * kEighth, grit, true);
    }
  }
}

void AddPad(Track& track) {
  for (int bar = 0; bar < kBars; ++bar) {
    // Despite the variable's name, this walks all three chord tones, giving six detuned saws per
    // bar.
    for (double root : BarChord(bar)) {
      for (double detune : {0.997, 1.003}) {
        Tone pad;
        pad.wave = Wave::kSaw;
        // Each chord runs 0.3 s into the next bar, so its release overlaps the next chord's attack
        // and the pad never drops out at a bar line.
        pad.seconds = kEighth * kEighthsPerBar + 0.3;
        pad.startHz = pad.endHz = root * 2.0 * detune;
        pad.attack = 0.35;
        pad.release = 0.5;
        pad.volume = 0.045;
        pad.filter = Filter::kLowPass;
        pad.cutoffStartHz = 1100;
        pad.cutoffEndHz = 700;
        track.Add(BarStart(bar), pad, true);
      }
    }
  }
}

// A soft plucked arpeggio that joins in the answering half.
void AddArpeggio(Track& track) {
  constexpr std::array<int, kEighthsPerBar> kOrder = {0, 1, 2, 3, 2, 1, 0, 2};
  for (int bar = kBars / 2; bar < kBars; ++bar) {
    const std::vector<double> chord = BarChord(bar);
    for (int eighth = 0; eighth < kEighthsPerBar; ++eighth) {
      const int step = kOrder[static_cast<std::size_t>(eighth)];
      Tone pluck;
      pluck.wave = Wave::kTriangle;
      pluck.seconds = kEighth * 1.5;
      // Times 4 lifts octave 2 to octave 4, clear of the bass: the root of Bb goes from 116.5 to
      // 466 Hz, and step 3 to 932 Hz.
      pluck.startHz = pluck.endHz =
          (step == 3 ? chord[0] * 2.0 : chord[static_cast<std::size_t>(step)]) * 4.0;
      pluck.attack = 0.003;
      pluck.decay = 0.09;
      pluck.volume = 0.1;
      track.Add(BarStart(bar) + eighth * kEighth, pluck, true);
    }
  }
}

// The pitch glides by equal ratios, so halfway through it is near 77 Hz rather than the average of
// 91.
void AddKick(Track& track, double at) {
  Tone kick;
  kick.wave = Wave::kSine;
  kick.seconds = 0.3;
  kick.startHz = 140;
  kick.endHz = 42;
  kick.attack = 0.002;
  kick.decay = 0.11;
  kick.volume = 0.5;
  track.Add(at, kick, true);
}

void AddSnare(Track& track, double at, double volume, std::uint32_t seed) {
  Tone noise;
  noise.wave = Wave::kNoise;
  noise.seconds = 0.25;
  noise.attack = 0.001;
  noise.decay = 0.07;
  noise.volume = volume;
  noise.filter = Filter::kBandPass;
  noise.cutoffStartHz = 2200;
  noise.cutoffEndHz = 1500;
  noise.resonance = 0.8;
  noise.seed = seed;
  track.Add(at, noise, true);
  Tone body;
  body.wave = Wave::kSine;
  body.seconds = 0.12;
  body.startHz = 210;
  body.endHz = 160;
  body.decay = 0.04;
  body.volume = volume * 0.8;
  track.Add(at, body, true);
}

void AddHat(Track& track, double at, double volume, std::uint32_t seed) {
  Tone hat;
  hat.wave = Wave::kNoise;
  hat.seconds = 0.08;
  hat.attack = 0.001;
  hat.decay = 0.018;
  hat.volume = volume;
  hat.filter = Filter::kHighPass;
  hat.cutoffStartHz = hat.cutoffEndHz = 7000;
  hat.seed = seed;
  track.Add(at, hat, true);
}

// The seed grows before every snare and hat, so each hit has its own noise, yet the sequence is
// the same on every run.
void AddDrums(Track& track) {
  std::uint32_t seed = 1;
  for (int bar = 0; bar < kBars; ++bar) {
    const bool answer = bar >= kBars / 2;
    const bool lastOfPhrase = bar % 8 == 7;
    for (int eighth = 0; eighth < kEighthsPerBar; ++eighth) {
      const double at = BarStart(bar) + eighth * kEighth;
      if (eighth == 0 || eighth == 4 || (answer && eighth == 5)) {
        AddKick(track, at);
      }
      if (eighth == 2 || eighth == 6) {
        AddSnare(track, at, 0.26, ++seed);
      }
      // Bars 7 and 15 end in a two-stroke fill, 0.15 s apart. The last stroke falls at 38.25 s and
      // lasts 0.25 s, so its final 0.1 s wraps onto the first bar.
      if (lastOfPhrase && eighth == 7) {
        AddSnare(track, at, 0.18, ++seed);
        AddSnare(track, at + kEighth / 2.0, 0.22, ++seed);
      }
      AddHat(track, at, eighth % 2 == 1 ? 0.08 : 0.05, ++seed);
    }
  }
}

// Keeps the loud moments round instead of clipped.
void SoftClip(Track& track) {
  for (float& sample : track.Samples()) {
    sample = std::tanh(sample);
  }
}

}  // namespace

Track ComposeTheme() {
  Track lead(kLoopSeconds);
  AddLead(lead);
  Track mix(kLoopSeconds);
  AddEcho(mix, lead);
  AddBass(mix);
  AddPad(mix);
  AddArpeggio(mix);
  AddDrums(mix);
  SoftClip(mix);
  mix.Normalize(0.8);
  return mix;
}

}  // namespace torchward::forge
