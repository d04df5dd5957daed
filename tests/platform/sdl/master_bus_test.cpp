// The master bus on made-up signals (what passes untouched, what the limiter holds down and
// how its gain moves) and on the game's own clips in the loudest ways the game can play them.
#include "platform/sdl/master_bus.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sdl/pitch_resampler.h"

namespace torchward::sdl {
namespace {

using Samples = std::vector<std::int16_t>;

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr std::size_t kBlockFrames = 1024;  // what the game asks the device for
constexpr int kFullScale = 32767;

// Runs the bus block by block until every voice is done and the delay line is empty, or for
// `frames` frames when that is longer. The music is read from its start, silence past its end.
Samples MixThrough(MasterBus& bus, const Samples& music, std::vector<BusVoice>& voices,
                   std::size_t frames = 0) {
  std::size_t longest = frames;
  for (const BusVoice& voice : voices) {
    longest = std::max(longest, (voice.samples.size() - voice.next) / kChannels);
  }
  longest += static_cast<std::size_t>(bus.LookAheadFrames());
  Samples out;
  Samples block(kBlockFrames * kChannels);
  for (std::size_t done = 0; done < longest; done += kBlockFrames) {
    // The music is in the buffer already, as SDL_mixer leaves it.
    for (std::size_t i = 0; i < block.size(); ++i) {
      const std::size_t at = done * kChannels + i;
      block[i] = at < music.size() ? music[at] : std::int16_t{0};
    }
    bus.Mix(block, voices, block);
    out.insert(out.end(), block.begin(), block.end());
  }
  return out;
}

int Peak(const Samples& samples) {
  int peak = 0;
  for (const std::int16_t sample : samples) {
    peak = std::max(peak, std::abs(static_cast<int>(sample)));
  }
  return peak;
}

// A stereo tone, the same on both channels.
Samples Tone(double hertz, double amplitude, std::size_t frames) {
  Samples samples(frames * kChannels);
  for (std::size_t frame = 0; frame < frames; ++frame) {
    const double value =
        amplitude * kFullScale * std::sin(2 * M_PI * hertz * static_cast<double>(frame) / kRate);
    samples[frame * kChannels] = samples[frame * kChannels + 1] =
        static_cast<std::int16_t>(std::lround(value));
  }
  return samples;
}

// Music as SDL_mixer writes it at a volume.
Samples AtMusicVolume(const Samples& music, float volume) {
  const int mixer = static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
  Samples out(music.size());
  std::transform(music.begin(), music.end(), out.begin(), [mixer](std::int16_t sample) {
    return static_cast<std::int16_t>(sample * mixer / MIX_MAX_VOLUME);
  });
  return out;
}

TEST(MasterBus, MixesBelowTheCeilingPassUntouchedAfterTheHeadroom) {
  struct Case {
    const char* what;
    double musicLevel;
    std::vector<double> voiceLevels;
    float gain;
  };
  const Case cases[] = {
      {"silence", 0, {}, 1},
      {"one quiet voice", 0, {0.2}, 1},
      {"music alone at full scale", 1.0, {}, 1},
      {"a full-scale voice alone", 0, {1.0}, 1},
      {"music and a voice together just under the ceiling", 0.85, {0.9}, 1},
      {"two voices at half volume", 0, {0.8, 0.8}, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MasterBus bus(kRate, kChannels);
    const Samples music = Tone(220, c.musicLevel, 4000);
    std::vector<Samples> clips;
    std::vector<BusVoice> voices;
    for (const double level : c.voiceLevels) {
      clips.push_back(Tone(330 + 110 * static_cast<double>(clips.size()), level, 3000));
    }
    for (const Samples& clip : clips) {
      voices.push_back(BusVoice{clip, 0, c.gain});
    }
    const Samples out = MixThrough(bus, music, voices, 4000);
    const std::size_t delay = static_cast<std::size_t>(bus.LookAheadFrames() - 1) * kChannels;
    for (std::size_t i = 0; i + delay < out.size() && i < music.size(); ++i) {
      double sum = music[i];
      for (const Samples& clip : clips) {
        sum += i < clip.size() ? clip[i] * static_cast<double>(c.gain) : 0.0;
      }
      ASSERT_NEAR(out[i + delay], sum * MasterBus::kHeadroom, 1.0) << "sample " << i;
    }
    EXPECT_EQ(bus.Gain(), 1.0f);
  }
}

TEST(MasterBus, StacksOfLoudVoicesStayUnderTheCeiling) {
  struct Case {
    int voices;
    double level;
    double musicLevel;
  };
  const Case cases[] = {{2, 1.0, 0}, {3, 0.9, 1.0}, {8, 1.0, 1.0}, {32, 1.0, 1.0}, {64, 1.0, 1.0}};
  const int ceiling = static_cast<int>(std::ceil(MasterBus::kCeiling * 32768));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.voices) + " voices");
    MasterBus bus(kRate, kChannels);
    // Square-ish tones in phase are the worst a sum can be.
    std::vector<Samples> clips;
    for (int i = 0; i < c.voices; ++i) {
      Samples clip = Tone(110, c.level, 8000);
      for (std::int16_t& sample : clip) {
        sample =
            static_cast<std::int16_t>(sample > 0 ? kFullScale * c.level : -kFullScale * c.level);
      }
      clips.push_back(std::move(clip));
    }
    std::vector<BusVoice> voices;
    for (const Samples& clip : clips) {
      voices.push_back(BusVoice{clip, 0, 1});
    }
    const Samples out = MixThrough(bus, Tone(110, c.musicLevel, 8000), voices);
    EXPECT_LE(Peak(out), ceiling);
    EXPECT_LT(bus.Gain(), 1.0f) << "the limiter held the stack down";
    for (const BusVoice& voice : voices) {
      EXPECT_TRUE(voice.Finished());
    }
  }
}

// One frame at a time the gain can be watched: it starts falling before the loud frame comes
// out, never steps by more than a window's share, and comes back once the loud part is over.
TEST(MasterBus, TheGainRampsDownAheadOfALoudBurstAndRecoversAfter) {
  MasterBus bus(kRate, kChannels);
  const auto window = static_cast<std::size_t>(bus.LookAheadFrames());
  Samples burst = Tone(200, 0.0, 2000);
  const Samples loud = Tone(200, 1.0, 1000);
  std::copy(loud.begin(), loud.end(), burst.begin() + 500 * kChannels);
  std::vector<Samples> clips(6, burst);
  std::vector<BusVoice> voices;
  for (const Samples& clip : clips) {
    voices.push_back(BusVoice{clip, 0, 1});
  }
  std::vector<float> gains;
  Samples out;
  const std::size_t frames = 2000 + static_cast<std::size_t>(kRate);  // a second after
  for (std::size_t frame = 0; frame < frames; ++frame) {
    Samples one(kChannels);
    bus.Mix({}, voices, one);
    gains.push_back(bus.Gain());
    out.insert(out.end(), one.begin(), one.end());
  }
  // The burst enters at frame 500 and leaves the delay line window - 1 frames later.
  const std::size_t leaves = 500 + window - 1;
  EXPECT_EQ(gains[498], 1.0f);
  EXPECT_LT(gains[leaves - 1], 1.0f) << "the gain falls before the burst is heard";
  EXPECT_LE(Peak(out), static_cast<int>(std::ceil(MasterBus::kCeiling * 32768)));
  for (std::size_t i = 1; i < gains.size(); ++i) {
    ASSERT_LE(std::abs(gains[i] - gains[i - 1]), 1.0f / static_cast<float>(window) + 1e-6f)
        << "frame " << i;
  }
  const float held = *std::min_element(gains.begin(), gains.end());
  EXPECT_LT(held, 0.35f);
  // A quarter of a second after the burst it is most of the way back, after a second all.
  EXPECT_GT(gains[1500 + kRate / 4], 1.0f - (1.0f - held) * 0.4f);
  EXPECT_GT(gains.back(), 0.98f);
}

TEST(MasterBus, VoicesMoveOnAndOddEndsAreSilence) {
  MasterBus bus(kRate, kChannels);
  const Samples clip = {1000, 1000, 2000, 2000, 3000};  // the last half frame is never played
  std::vector<BusVoice> voices = {BusVoice{clip, 0, 1}};
  Samples out(7, 123);
  bus.Mix({}, voices, out);
  EXPECT_TRUE(voices[0].Finished());
  EXPECT_EQ(out.back(), 0) << "a half frame at the end of the buffer";
}

// --- The game's own clips, decoded as the mixer would: 44.1 kHz stereo 16-bit. ---

std::filesystem::path ShippedAudio() {
  if (const char* folder = std::getenv("TORCHWARD_RESOURCES"); folder != nullptr && *folder) {
    return std::filesystem::path(folder) / "Audio";
  }
  return std::filesystem::path(TORCHWARD_SHARED_FIXTURES).parent_path().parent_path() /
         "resources" / "Audio";
}

Samples Decode(const std::filesystem::path& file) {
  SDL_AudioSpec spec{};
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (SDL_LoadWAV(file.c_str(), &spec, &data, &bytes) == nullptr) {
    ADD_FAILURE() << file << ": " << SDL_GetError();
    return {};
  }
  SDL_AudioCVT convert;
  SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, kChannels,
                    kRate);
  std::vector<Uint8> buffer(static_cast<std::size_t>(bytes) *
                            static_cast<std::size_t>(convert.len_mult));
  std::copy(data, data + bytes, buffer.begin());
  SDL_FreeWAV(data);
  convert.buf = buffer.data();
  convert.len = static_cast<int>(bytes);
  if (convert.needed != 0) {
    SDL_ConvertAudio(&convert);
  }
  const auto* first = reinterpret_cast<const std::int16_t*>(buffer.data());
  return Samples(first, first + convert.len_cvt / 2);
}

struct Clip {
  std::string name;
  Samples samples;
};

const std::vector<Clip>& ShippedEffects() {
  static const std::vector<Clip> clips = [] {
    std::vector<Clip> found;
    for (const auto& entry : std::filesystem::directory_iterator(ShippedAudio())) {
      if (entry.path().extension() == ".wav") {
        found.push_back({entry.path().stem().string(), Decode(entry.path())});
      }
    }
    std::sort(found.begin(), found.end(),
              [](const Clip& a, const Clip& b) { return a.name < b.name; });
    return found;
  }();
  return clips;
}

const Samples& ShippedMusic() {
  static const Samples music = Decode(ShippedAudio() / "Music" / "theme.wav");
  return music;
}

std::size_t LoudestFrame(const Samples& samples) {
  const auto loudest = std::max_element(samples.begin(), samples.end(), [](auto a, auto b) {
    return std::abs(static_cast<int>(a)) < std::abs(static_cast<int>(b));
  });
  return static_cast<std::size_t>(loudest - samples.begin()) / kChannels;
}

// The music from the frame on, as long as `frames`.
Samples MusicFrom(const Samples& music, std::size_t frame, std::size_t frames) {
  const std::size_t first = std::min(frame * kChannels, music.size());
  const std::size_t last = std::min(first + frames * kChannels, music.size());
  return Samples(music.begin() + static_cast<std::ptrdiff_t>(first),
                 music.begin() + static_cast<std::ptrdiff_t>(last));
}

// The plain sum, as SDL_mixer's channels would add it, for comparison.
int UnlimitedPeak(const Samples& music, const std::vector<Samples>& clips) {
  double peak = 0;
  for (std::size_t i = 0; i < music.size(); ++i) {
    double sum = music[i];
    for (const Samples& clip : clips) {
      sum += i < clip.size() ? clip[i] : 0;
    }
    peak = std::max(peak, std::abs(sum));
  }
  return static_cast<int>(peak);
}

TEST(ShippedSoundMix, ClipsDecodeAsTheMixerPlaysThem) {
  ASSERT_GE(ShippedEffects().size(), 40u);
  for (const Clip& clip : ShippedEffects()) {
    EXPECT_GT(clip.samples.size(), 1000u) << clip.name;
  }
  EXPECT_GT(ShippedMusic().size(), static_cast<std::size_t>(kRate) * kChannels * 10);
}

// Every clip, at every pitch the game plays it, at full effects volume, its loudest moment on
// the music's loudest moment at full music volume.
TEST(ShippedSoundMix, AnyEffectOverTheMusicAtFullVolumeNeverReachesFullScale) {
  const Samples music = AtMusicVolume(ShippedMusic(), 1.0f);
  const std::size_t musicPeak = LoudestFrame(music);
  int clipping = 0;
  for (const Clip& clip : ShippedEffects()) {
    for (const float pitch : {0.85f, 1.0f, 1.1f}) {
      SCOPED_TRACE(clip.name + " at pitch " + std::to_string(pitch));
      const Samples pitched = PitchResampler::Resample(clip.samples, kChannels, pitch);
      const std::size_t start = musicPeak - std::min(musicPeak, LoudestFrame(pitched));
      const Samples bed = MusicFrom(music, start, pitched.size() / kChannels);
      clipping += UnlimitedPeak(bed, {pitched}) >= kFullScale ? 1 : 0;
      MasterBus bus(kRate, kChannels);
      std::vector<BusVoice> voices = {BusVoice{pitched, 0, 1}};
      ASSERT_LT(Peak(MixThrough(bus, bed, voices)), kFullScale);
    }
  }
  EXPECT_GT(clipping, 0) << "summed plainly some of these would clip";
}

// Every clip the game ships started at once, twice over at two pitches, on the music at full
// volume: more than the output ever plays together.
TEST(ShippedSoundMix, EveryClipAtOnceOverTheMusicNeverReachesFullScale) {
  for (const float pitch : {0.85f, 1.1f}) {
    SCOPED_TRACE(pitch);
    std::vector<Samples> clips;
    for (const Clip& clip : ShippedEffects()) {
      clips.push_back(PitchResampler::Resample(clip.samples, kChannels, pitch));
      clips.push_back(PitchResampler::Resample(clip.samples, kChannels, pitch * 0.97f));
    }
    std::vector<BusVoice> voices;
    for (const Samples& clip : clips) {
      voices.push_back(BusVoice{clip, 0, 1});
    }
    const Samples music = AtMusicVolume(MusicFrom(ShippedMusic(), 0, 3 * kRate), 1.0f);
    EXPECT_GT(UnlimitedPeak(music, clips), kFullScale);
    MasterBus bus(kRate, kChannels);
    EXPECT_LT(Peak(MixThrough(bus, music, voices)), kFullScale);
  }
}

// A busy fight: a hit of every weapon, the hero's pain, coins and a roar, each a few
// milliseconds after the last, over the music at full volume.
TEST(ShippedSoundMix, AFightsBurstOfSoundsNeverReachesFullScale) {
  const Samples music = AtMusicVolume(ShippedMusic(), 1.0f);
  std::vector<Samples> clips;
  std::vector<std::size_t> starts;
  std::size_t at = 0;
  for (const Clip& clip : ShippedEffects()) {
    if (clip.name.ends_with("_1") || clip.name.ends_with("_3")) {
      clips.push_back(
          PitchResampler::Resample(clip.samples, kChannels, clips.size() % 2 == 0 ? 0.9f : 1.05f));
      starts.push_back(at);
      at += kRate / 40;
    }
  }
  const std::size_t frames = at + 2 * static_cast<std::size_t>(kRate);
  std::vector<Samples> placed;
  for (std::size_t i = 0; i < clips.size(); ++i) {
    Samples padded(starts[i] * kChannels, 0);
    padded.insert(padded.end(), clips[i].begin(), clips[i].end());
    placed.push_back(std::move(padded));
  }
  std::vector<BusVoice> voices;
  for (const Samples& clip : placed) {
    voices.push_back(BusVoice{clip, 0, 1});
  }
  const std::size_t loudest = LoudestFrame(music);
  const Samples bed = MusicFrom(music, loudest - std::min<std::size_t>(loudest, kRate / 2), frames);
  EXPECT_GT(UnlimitedPeak(bed, placed), kFullScale);
  MasterBus bus(kRate, kChannels);
  EXPECT_LT(Peak(MixThrough(bus, bed, voices, frames)), kFullScale);
}

// At the default volumes (music 60 %, effects 100 %) one effect over the music is the mix
// itself, lowered only by the headroom, and still well above a whisper.
TEST(ShippedSoundMix, OneEffectAtTheDefaultVolumesIsNotHeldDown) {
  const Samples music = AtMusicVolume(ShippedMusic(), 0.6f);
  const std::size_t musicPeak = LoudestFrame(music);
  for (const Clip& clip : ShippedEffects()) {
    SCOPED_TRACE(clip.name);
    const Samples pitched = PitchResampler::Resample(clip.samples, kChannels, 1.1f);
    const std::size_t start = musicPeak - std::min(musicPeak, LoudestFrame(pitched));
    const Samples bed = MusicFrom(music, start, pitched.size() / kChannels);
    MasterBus bus(kRate, kChannels);
    std::vector<BusVoice> voices = {BusVoice{pitched, 0, 1}};
    const Samples out = MixThrough(bus, bed, voices);
    const std::size_t delay = static_cast<std::size_t>(bus.LookAheadFrames() - 1) * kChannels;
    for (std::size_t i = 0; i < bed.size(); ++i) {
      ASSERT_NEAR(out[i + delay], (bed[i] + pitched[i]) * MasterBus::kHeadroom, 1.0)
          << "sample " << i;
    }
    MasterBus alone(kRate, kChannels);
    std::vector<BusVoice> voice = {BusVoice{pitched, 0, 1}};
    EXPECT_GT(Peak(MixThrough(alone, {}, voice)), kFullScale / 4) << "louder than -12 dBFS";
  }
}

}  // namespace
}  // namespace torchward::sdl
