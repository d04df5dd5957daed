/*
 * Exercises SdlAudioOutput by choosing SDL's audio driver through environment variables and then
 * looking at the result from outside. The fixture selects the dummy driver and writes a one-second
 * tone. Tests needing another driver set the variable again before they open the output, because
 * SDL reads it when its audio starts. Outcomes are read from the output's own queries, the
 * captured log, SDL_mixer's global state, the standard error descriptor or the raw file written by
 * the disk driver. SDL's audio state belongs to the whole process, so whatever one test leaves
 * open would reach the next.
 */
#include "platform/sdl/sdl_audio_output.h"

#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/log.h"
#include "support/run_program.h"
#include "support/scoped_environment.h"
#include "support/temporary_directory.h"

namespace torchward::sdl {
namespace {

// A one-second 440 Hz mono WAV, made here so the test needs no sound files.
void WriteTone(const std::filesystem::path& file, double amplitude = 8000) {
  constexpr int kRate = 22050;
  std::vector<std::int16_t> samples(kRate);
  for (int i = 0; i < kRate; ++i) {
    // The sine stays within -1 and 1, so an amplitude up to 32767 fits a 16-bit sample.
    samples[static_cast<std::size_t>(i)] =
        static_cast<std::int16_t>(amplitude * std::sin(2 * 3.14159265 * 440 * i / kRate));
  }
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  // A RIFF size leaves out its own first 8 bytes: 36 of header plus 44100 of samples gives 44136.
  u32(36 + dataBytes);
  out << "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  // Bytes per second: 22050 samples of 2 bytes, 44100. The next two fields are bytes per frame and
  // bits per sample.
  u32(kRate * 2);
  u16(2);
  u16(16);
  out << "data";
  u32(dataBytes);
  out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
}

// Sends what is written to standard error's file descriptor, where C libraries print, to a
// file until Stop.
class StandardErrorCapture {
 public:
  explicit StandardErrorCapture(std::filesystem::path file) : file_(std::move(file)) {
    // Text buffered before the capture must go to the old target, not into the file.
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int fd = open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Descriptor 2 now refers to the file and keeps it open, so the extra descriptor can be
    // closed.
    dup2(fd, STDERR_FILENO);
    close(fd);
  }
  ~StandardErrorCapture() { Stop(); }
  StandardErrorCapture(const StandardErrorCapture&) = delete;
  StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

  // What was written since the start.
  std::string Stop() {
    // -1 marks the descriptor as already restored, so the destructor's call after an explicit Stop
    // only reads the file again.
    if (saved_ != -1) {
      // Flushed while descriptor 2 is still the file; after the switch, buffered text would miss
      // the capture.
      std::fflush(stderr);
      dup2(saved_, STDERR_FILENO);
      close(saved_);
      saved_ = -1;
    }
    return testing::ReadFile(file_);
  }

 private:
  std::filesystem::path file_;
  int saved_ = -1;
};

// Sound through SDL's silent "dummy" driver, which opens on any machine.
class SdlAudioOutputTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteTone(folder_ / "tone.wav"); }

  testing::TemporaryDirectory temporary_;
  // Members are initialised in declaration order, so temporary_ has to stand above this one.
  const std::filesystem::path folder_ = temporary_.Path();
  testing::ScopedEnvironment driver_{"SDL_AUDIODRIVER", "dummy"};
};

TEST_F(SdlAudioOutputTest, WithNoDeviceItWarnsOnceAndKeepsTheMusicStateSilently) {
  const testing::ScopedEnvironment noDevice("SDL_AUDIODRIVER", "torchward-no-such-driver");
  engine::LogCapture log;
  SdlAudioOutput audio;
  audio.Open();
  EXPECT_FALSE(audio.DeviceOpen());
  audio.PlayEffect(folder_ / "tone.wav", 1.5f, 1);
  audio.PlayMusic(folder_ / "tone.wav", true);
  EXPECT_TRUE(audio.MusicPlaying());
  audio.StopMusic();
  EXPECT_FALSE(audio.MusicPlaying());
  // One warning covers the failed open and both play calls after it.
  EXPECT_EQ(log.Texts(engine::LogLevel::kWarning).size(), 1u);
}

TEST_F(SdlAudioOutputTest, WithNoSoundCardTheSoundLibraryPrintsNothingAndTheGameOneLine) {
  // ALSA with a configuration that defines no device, as on a machine without a sound card.
  std::ofstream(folder_ / "no-cards.conf") << "# no sound cards\n";
  const testing::ScopedEnvironment alsa("SDL_AUDIODRIVER", "alsa");
  const testing::ScopedEnvironment noCards("ALSA_CONFIG_PATH",
                                           (folder_ / "no-cards.conf").string());
  // Starting the subsystem needs only the driver, not a device, so this tells whether SDL has ALSA
  // at all. It runs before the capture, so its own output is not counted.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    GTEST_SKIP() << "SDL has no ALSA driver here: " << SDL_GetError();
  }
  // Undoes the probe, so that the output under test starts SDL's audio itself.
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  engine::LogCapture log;
  StandardErrorCapture terminal(folder_ / "stderr.txt");
  {
    // The inner scope destroys the output before Stop, so anything printed while closing is
    // captured too.
    SdlAudioOutput audio;
    audio.Open();
    EXPECT_FALSE(audio.DeviceOpen());
  }
  EXPECT_EQ(terminal.Stop(), "");
  EXPECT_EQ(
      log.Texts(engine::LogLevel::kWarning),
      std::vector<std::string>{"No sound: no audio device could be opened; playing silently"});
}

TEST_F(SdlAudioOutputTest, EffectsOverlapAtTheirPitchesUpToTheVoiceCount) {
  engine::LogCapture log;
  SdlAudioOutput audio;
  audio.Open();
  ASSERT_TRUE(audio.DeviceOpen()) << "the dummy audio driver should open";
  audio.PlayEffect(folder_ / "tone.wav", 1, 1);
  audio.PlayEffect(folder_ / "tone.wav", 1.5f, 0.5f);
  audio.PlayEffect(folder_ / "tone.wav", 0.7f, 0.2f);
  EXPECT_EQ(audio.PlayingEffects(), 3);
  // Forty more effects, at pitches from 1 to 2.95, make 43 requests in all, enough to exceed the
  // voice count.
  for (int i = 0; i < 40; ++i) {
    audio.PlayEffect(folder_ / "tone.wav", 1 + static_cast<float>(i) * 0.05f, 1);
  }
  // When every voice is busy the oldest effect gives way to the new one.
  EXPECT_EQ(audio.PlayingEffects(), SdlAudioOutput::kVoices);
  EXPECT_TRUE(log.Texts(engine::LogLevel::kWarning).empty());
}

TEST_F(SdlAudioOutputTest, AClipThatCannotBeReadIsWarnedAboutOnce) {
  std::ofstream(folder_ / "broken.wav") << "RIFF nonsense";
  engine::LogCapture log;
  SdlAudioOutput audio;
  audio.Open();
  ASSERT_TRUE(audio.DeviceOpen());
  audio.PlayEffect(folder_ / "broken.wav", 1, 1);
  audio.PlayEffect(folder_ / "broken.wav", 1.2f, 1);
  audio.PlayEffect(folder_ / "missing.wav", 1, 1);
  EXPECT_EQ(audio.PlayingEffects(), 0);
  // Three calls, two warnings: one for the broken file despite its two pitches, one for the
  // missing file.
  EXPECT_EQ(log.Texts(engine::LogLevel::kWarning).size(), 2u);
}

// A preloaded clip is decoded then: its failure is seen at once, and playing it decodes nothing.
TEST_F(SdlAudioOutputTest, PreloadingDecodesTheClipBeforeItPlays) {
  std::ofstream(folder_ / "broken.wav") << "RIFF nonsense";
  engine::LogCapture log;
  SdlAudioOutput audio;
  audio.Open();
  ASSERT_TRUE(audio.DeviceOpen());
  audio.Preload(folder_ / "broken.wav");
  audio.Preload(folder_ / "tone.wav");
  EXPECT_EQ(log.Texts(engine::LogLevel::kWarning).size(), 1u) << "decoded at the preload";
  audio.PlayEffect(folder_ / "tone.wav", 1, 1);
  audio.PlayEffect(folder_ / "broken.wav", 1, 1);
  EXPECT_EQ(audio.PlayingEffects(), 1);
  // Still the single warning from the preload: playing the broken clip neither sounds nor warns
  // again.
  EXPECT_EQ(log.Texts(engine::LogLevel::kWarning).size(), 1u);
}

TEST_F(SdlAudioOutputTest, MusicAskedForBeforeTheDeviceOpensStartsWhenItDoes) {
  SdlAudioOutput audio;
  audio.PlayMusic(folder_ / "tone.wav", true);
  // Set while no device is open; the volume has to be kept and applied at Open.
  audio.SetMusicVolume(0.25f);
  EXPECT_TRUE(audio.MusicPlaying());
  audio.Open();
  ASSERT_TRUE(audio.DeviceOpen());
  EXPECT_TRUE(audio.MusicPlaying());
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  // An argument of -1 only queries the volume. A quarter of SDL_mixer's 128 is 32.
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
  audio.StopMusic();
  EXPECT_FALSE(audio.MusicPlaying());
}

TEST_F(SdlAudioOutputTest, MusicStoppedBeforeTheDeviceOpensStaysStopped) {
  SdlAudioOutput audio;
  audio.PlayMusic(folder_ / "tone.wav", true);
  // Cancels the pending request, so Open has nothing to start.
  audio.StopMusic();
  audio.Open();
  ASSERT_TRUE(audio.DeviceOpen());
  EXPECT_FALSE(audio.MusicPlaying());
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}

// SDL's disk driver writes what the device would play to a file: the music and a pile of
// effects, all as loud as a clip can be, at full volume.
TEST_F(SdlAudioOutputTest, WhatReachesTheDeviceNeverReachesFullScale) {
  WriteTone(folder_ / "loud.wav", 32767);
  const std::filesystem::path recording = folder_ / "device.raw";
  const testing::ScopedEnvironment disk("SDL_AUDIODRIVER", "disk");
  const testing::ScopedEnvironment file("SDL_DISKAUDIOFILE", recording.string());
  // No delay between writes, so the recording need not take real time.
  const testing::ScopedEnvironment fast("SDL_DISKAUDIODELAY", "0");
  constexpr std::uintmax_t kBytes = 44100 * 4 / 2;  // half a second of 16-bit stereo
  {
    // Leaving this scope closes the device before the recording is read.
    SdlAudioOutput audio;
    audio.Open();
    ASSERT_TRUE(audio.DeviceOpen());
    audio.SetMusicVolume(1);
    audio.PlayMusic(folder_ / "loud.wav", true);
    // Pitches cycle through 1, 1.01 and 1.02.
    for (int i = 0; i < SdlAudioOutput::kVoices; ++i) {
      audio.PlayEffect(folder_ / "loud.wav", 1 + 0.01f * static_cast<float>(i % 3), 1);
    }
    // Waits at most 1000 times 10 ms, about ten seconds. The file's existence is tested first
    // because file_size throws for a missing file.
    for (int wait = 0; wait < 1000 && (!std::filesystem::exists(recording) ||
                                       std::filesystem::file_size(recording) < kBytes);
         ++wait) {
      SDL_Delay(10);
    }
  }
  const std::string bytes = testing::ReadFile(recording);
  ASSERT_GE(bytes.size(), kBytes);
  std::vector<std::int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  int peak = 0;
  for (const std::int16_t sample : samples) {
    // Widened to int first, since the magnitude of -32768 does not fit 16 bits.
    peak = std::max(peak, std::abs(static_cast<int>(sample)));
  }
  EXPECT_LT(peak, 32767);
  // Without a lower bound, a silent recording would pass the check above.
  EXPECT_GT(peak, 32767 / 2) << "the effects were heard";
}

// What the output leaves of SDL's audio when it goes: nothing, or, for a process about to end,
// the device and SDL's audio threads, with no sound left playing through them.
TEST_F(SdlAudioOutputTest, ItStopsSdlsAudioWhenItGoesUnlessLeftToTheProcessExit) {
  struct Case {
    const char* name;
    const char* driver;
    const char* diskFile;  // for the disk driver: where it writes, or cannot
    bool leaveToExit;
    bool deviceOpens;
  };
  // A folder cannot be opened for writing as a file, which makes the disk driver fail to open its
  // device.
  const std::filesystem::path unwritable = folder_ / "a-folder";
  std::filesystem::create_directory(unwritable);
  // The cases keep raw pointers into this string and the path above, so both must outlive the
  // array.
  const std::string recording = (folder_ / "device.raw").string();
  const Case cases[] = {
      {"a device, closed", "dummy", "", false, true},
      {"a device, left to the exit", "dummy", "", true, true},
      {"no device, SDL's audio stopped", "disk", unwritable.c_str(), false, false},
      {"no device, left to the exit", "disk", unwritable.c_str(), true, false},
      {"a recording device, left to the exit", "disk", recording.c_str(), true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::ScopedEnvironment driver("SDL_AUDIODRIVER", c.driver);
    const testing::ScopedEnvironment file("SDL_DISKAUDIOFILE", c.diskFile);
    const testing::ScopedEnvironment fast("SDL_DISKAUDIODELAY", "0");
    engine::LogCapture log;
    {
      // The scope's end runs the destructor, whose effect the checks below measure.
      SdlAudioOutput audio;
      audio.Open();
      ASSERT_EQ(audio.DeviceOpen(), c.deviceOpens);
      audio.PlayMusic(folder_ / "tone.wav", true);
      audio.PlayEffect(folder_ / "tone.wav", 1, 1);
      if (c.leaveToExit) {
        audio.LeaveToProcessExit();
      }
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO) != 0, c.leaveToExit);
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Mix_QuerySpec returns 0 when no device is open, so only the two cases that open one and
    // leave it expect otherwise.
    EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels) != 0, c.leaveToExit && c.deviceOpens);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    // What a process's end would have closed.
    if (c.leaveToExit) {
      // Clears what was left behind, or the next case would find SDL's audio already running with
      // this case's driver. Without a device only the subsystem remains to be stopped.
      if (c.deviceOpens) {
        Mix_CloseAudio();
        Mix_Quit();
      }
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  }
}

}  // namespace
}  // namespace torchward::sdl
