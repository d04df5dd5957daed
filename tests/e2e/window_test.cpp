#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/run_program.h"
#include "support/scoped_environment.h"
#include "support/temporary_directory.h"

extern char** environ;

namespace torchward {
namespace {

using testing::Outcome;
using testing::ReadFile;
using testing::RunProgram;

// Looks through PATH as a shell would, but skips empty entries. An unset PATH reads as an empty
// list and gives false.
bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    if (!folder.empty() && access((std::filesystem::path(folder) / program).c_str(), X_OK) == 0) {
      return true;
    }
  }
  return false;
}

class GameProcessTest : public ::testing::Test {
 protected:
  // Takes the list by value so that the program's path can be put in front without changing the
  // caller's copy.
  Outcome Game(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), TORCHWARD_BINARY);
    return RunProgram(arguments, folder_);
  }

  testing::TemporaryDirectory temporary_;
  // Initialised from temporary_, so the order of these two members matters.
  const std::filesystem::path folder_ = temporary_.Path();
};

TEST_F(GameProcessTest, TheWindowShowsTheMenuAndSavesAScreenshot) {
  if (!OnPath("xvfb-run")) {
    GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb); the window is not tested";
  }
  const std::filesystem::path shot = folder_ / "shot.png";
  // In a sanitizer build SDL's X11 back end leaks a little at exit from the X libraries it
  // loads and unloads itself (a bare SDL window does too), where no suppression can name it:
  // the windowed child checks memory use but not leaks. The unit tests draw the same nodes in
  // software with leak checks on.
  const char* sanitizer = std::getenv("ASAN_OPTIONS");
  const testing::ScopedEnvironment noLeakCheck(
      "ASAN_OPTIONS",
      std::string(sanitizer ? sanitizer : "") + (sanitizer ? ":" : "") + "detect_leaks=0");
  // A player who has chosen a language and a display name: the menu opens without the
  // language panel or the name panel over it.
  {
    std::ofstream script(folder_ / "language.txt");
    script << "profile language 1\nprofile registeredPlayfabName true\n";
  }
  const Outcome chosen = Game({"--headless", "--data-dir", (folder_ / "data").string(), "--script",
                               (folder_ / "language.txt").string()});
  ASSERT_EQ(chosen.exitCode, 0) << chosen.err;
  const Outcome outcome =
      RunProgram({"xvfb-run", "-a", "-s", "-screen 0 540x960x24", TORCHWARD_BINARY, "--data-dir",
                  (folder_ / "data").string(), "--screenshot", shot.string(), "--quit-after", "1"},
                 folder_);
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_NE(outcome.err.find("Screenshot saved to " + shot.string()), std::string::npos)
      << outcome.err;

  SDL_Surface* loaded = IMG_Load(shot.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->w, 540);
  EXPECT_EQ(picture->h, 960);
  std::set<std::uint32_t> colours;
  int titlePixels = 0;
  for (int y = 0; y < picture->h; ++y) {
    const auto* row = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch;
    for (int x = 0; x < picture->w; ++x) {
      const Uint8* p = row + x * 3;
      colours.insert(static_cast<std::uint32_t>(p[0]) << 16 | p[1] << 8 | p[2]);
      // The title: warm light letters in the upper part of the screen.
      if (y < 320 && p[0] > 200 && p[1] > 160 && p[2] < 160) {
        ++titlePixels;
      }
    }
  }
  SDL_FreeSurface(picture);
  EXPECT_GE(colours.size(), 16u) << "the screenshot is nearly blank";
  EXPECT_GT(titlePixels, 2000) << "no title on the menu";
}

TEST_F(GameProcessTest, HeadlessRunsTheScenesForTheFramesAskedFor) {
  const Outcome frames = Game({"--headless", "--frames", "120", "--data-dir", folder_.string()});
  EXPECT_EQ(frames.exitCode, 0) << frames.err;
  const Outcome seconds =
      Game({"--headless", "--quit-after", "0.5", "--seed", "7", "--data-dir", folder_.string()});
  EXPECT_EQ(seconds.exitCode, 0) << seconds.err;
}

TEST_F(GameProcessTest, VersionAndHelpPrintAndExitCleanly) {
  const Outcome version = Game({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "torchward 1.0\n");
  const Outcome help = Game({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  // Searching backwards from position 0 can match only at the very start, so this checks a prefix.
  EXPECT_EQ(help.out.rfind("usage: torchward", 0), 0u) << help.out;
}

TEST_F(GameProcessTest, BadArgumentsExitWithCode2AndTheUsage) {
  // In turn: an unknown option, a count that is not a number, a headless run with nothing to do or
  // end it, and a screenshot asked of a run without a window.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--bogus"},
        {"--frames", "zero"},
        {"--headless"},
        {"--headless", "--frames", "1", "--screenshot", "x.png"}}) {
    const Outcome outcome = Game(arguments);
    EXPECT_EQ(outcome.exitCode, 2) << arguments[0];
    EXPECT_NE(outcome.err.find("usage: torchward"), std::string::npos) << outcome.err;
    EXPECT_TRUE(outcome.out.empty());
  }
}

}  // namespace
}  // namespace torchward
