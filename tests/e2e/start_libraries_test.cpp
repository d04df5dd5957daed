// The libraries the game loads when it starts: those its first frame needs, not the ones it
// reaches later (the sound library after the first frame, the HTTP client at a server's first
// call), which it opens itself when they are first called.
#include <gtest/gtest.h>

#include <string>

#include "support/run_program.h"
#include "support/scoped_environment.h"
#include "support/temporary_directory.h"

namespace torchward {
namespace {

// What the dynamic loader would load for the game, one line a library, without running it.
std::string LoadedAtStart() {
  const testing::TemporaryDirectory folder;
  const testing::ScopedEnvironment trace("LD_TRACE_LOADED_OBJECTS", "1");
  const testing::Outcome listed = testing::RunProgram({TORCHWARD_BINARY}, folder.Path());
  EXPECT_EQ(listed.exitCode, 0) << listed.err;
  return listed.out;
}

TEST(StartLibraries, TheGameLoadsWhatItsFirstFrameNeedsAndNotWhatItOpensLater) {
  struct Case {
    const char* library;
    bool atStart;
  };
  const Case cases[] = {
      {"libSDL2-2.0.so", true},        {"libSDL2_ttf-2.0.so", true}, {"libSDL2_image-2.0.so", true},
      {"libSDL2_mixer-2.0.so", false}, {"libcurl.so", false},
  };
  const std::string loaded = LoadedAtStart();
  for (const Case& c : cases) {
    EXPECT_EQ(loaded.find(c.library) != std::string::npos, c.atStart) << c.library << " in:\n"
                                                                      << loaded;
  }
}

}  // namespace
}  // namespace torchward
