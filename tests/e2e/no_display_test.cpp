// What the game says on a machine that lacks what it plays on: no display for the window, no
// sound card. Each time it is one line in its own words, and the libraries it uses add none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/scoped_environment.h"
#include "support/temporary_directory.h"

namespace torchward {
namespace {

using testing::Outcome;
using testing::RunProgram;
using testing::ScopedEnvironment;

constexpr int kNoDisplayExitCode = 3;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    lines.push_back(line);
  }
  return lines;
}

// The sanitizer options for a child that opens a window. SDL's X11 and offscreen back ends
// leak a little at exit in sanitizer builds, inside libraries they load and unload themselves
// where no suppression can name them (see window_test.cpp).
std::string WithoutLeakChecks() {
  const char* sanitizer = std::getenv("ASAN_OPTIONS");
  return std::string(sanitizer ? sanitizer : "") + (sanitizer ? ":" : "") + "detect_leaks=0";
}

// The game with no display to reach: no X server, no Wayland compositor (nor a runtime folder
// it could be found in), and no video driver named by the user.
class NoDisplayTest : public ::testing::Test {
 protected:
  Outcome Game(const std::vector<std::string>& arguments) {
    std::vector<std::string> command = {TORCHWARD_BINARY, "--data-dir", data_.string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return RunProgram(command, folder_);
  }

  testing::TemporaryDirectory temporary_;
  const std::filesystem::path folder_ = temporary_.Path();
  const std::filesystem::path data_ = folder_ / "data";
  ScopedEnvironment noX_{"DISPLAY", std::nullopt};
  ScopedEnvironment noWayland_{"WAYLAND_DISPLAY", std::nullopt};
  ScopedEnvironment noWaylandSocket_{"WAYLAND_SOCKET", std::nullopt};
  ScopedEnvironment noRuntimeFolder_{"XDG_RUNTIME_DIR", std::nullopt};
  ScopedEnvironment noDriver_{"SDL_VIDEODRIVER", std::nullopt};
};

TEST_F(NoDisplayTest, TheWindowedGameSaysSoInOneLineAndStopsBeforeLoading) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--quit-after", "2"},
        {"--frames", "5", "--screenshot", "shot.png"}}) {
    const Outcome outcome = Game(arguments);
    EXPECT_EQ(outcome.exitCode, kNoDisplayExitCode) << outcome.err;
    const std::vector<std::string> lines = Lines(outcome.err);
    ASSERT_EQ(lines.size(), 1u) << outcome.err;
    EXPECT_NE(lines[0].find("no display"), std::string::npos) << lines[0];
    EXPECT_TRUE(outcome.out.empty()) << outcome.out;
    EXPECT_FALSE(std::filesystem::exists(data_)) << "the game loaded before looking for a display";
  }
}

TEST_F(NoDisplayTest, WhatOpensNoWindowNeedsNoDisplay) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--headless", "--frames", "5"}, {"--print-profile"}}) {
    const Outcome outcome = Game(arguments);
    EXPECT_EQ(outcome.exitCode, 0) << arguments[0] << ": " << outcome.err;
    EXPECT_EQ(outcome.err.find("no display"), std::string::npos) << outcome.err;
  }
}

TEST_F(NoDisplayTest, AnUnseenDriverNamedInSdlVideoDriverIsUsed) {
  const ScopedEnvironment noLeakCheck("ASAN_OPTIONS", WithoutLeakChecks());
  for (const char* driver : {"offscreen", "dummy"}) {
    const ScopedEnvironment named("SDL_VIDEODRIVER", driver);
    const Outcome outcome =
        Game({"--frames", "3", "--screenshot", (folder_ / "shot.png").string()});
    EXPECT_EQ(outcome.exitCode, 0) << driver << ": " << outcome.err;
    EXPECT_TRUE(std::filesystem::exists(folder_ / "shot.png")) << driver;
    std::filesystem::remove(folder_ / "shot.png");
  }
}

TEST(NoSoundTest, UnderXvfbTheGameSaysNoSoundOnceAndTheSoundLibraryNothing) {
  testing::TemporaryDirectory temporary;
  const std::filesystem::path folder = temporary.Path();
  if (RunProgram({"sh", "-c", "command -v xvfb-run"}, folder).exitCode != 0) {
    GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb); the window is not tested";
  }
  // No sound card on any machine: ALSA with a configuration that defines no device, which it
  // complains about at length on standard error when left to itself.
  std::ofstream(folder / "no-cards.conf") << "# no sound cards\n";
  const ScopedEnvironment alsa("SDL_AUDIODRIVER", "alsa");
  const ScopedEnvironment noCards("ALSA_CONFIG_PATH", (folder / "no-cards.conf").string());
  const ScopedEnvironment noLeakCheck("ASAN_OPTIONS", WithoutLeakChecks());
  const Outcome outcome =
      RunProgram({"xvfb-run", "-a", "-s", "-screen 0 540x960x24", TORCHWARD_BINARY, "--data-dir",
                  (folder / "data").string(), "--quit-after", "0.5"},
                 folder);
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  int noSound = 0;
  for (const std::string& line : Lines(outcome.err)) {
    noSound += line.find("No sound") != std::string::npos ? 1 : 0;
    EXPECT_EQ(line.find("ALSA lib"), std::string::npos) << line;
  }
  EXPECT_EQ(noSound, 1) << outcome.err;
}

}  // namespace
}  // namespace torchward
