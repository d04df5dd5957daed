#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/runtime.h"
#include "platform/sdl/sdl_library.h"

namespace torchward::sdl {

// When a windowed run stops by itself, and what it leaves behind.
struct WindowedRunOptions {
  std::optional<int> frames;
  std::optional<double> quitAfterSeconds;  // real time since the window opened
  std::optional<std::filesystem::path> screenshotFile;
};

// The windowed game's loop: opens the window and the sound, then every frame polls the
// events into the engine's input, steps the runtime by the real time that passed, draws the
// active scene and presents it (vsync, at most 60 frames a second). F12 saves a screenshot
// into the data directory. At least one frame is shown before the loop stops. The audio
// device opens after the first frame is presented.
//
// With $TORCHWARD_FIRST_FRAME_CLOCK set, it prints "first-frame-clock-ns N" (the steady
// clock when the first frame was presented) to standard output, for the start-up benchmark.
class WindowedGame {
 public:
  // The process exit code when there is no display to open the window on.
  static constexpr int kNoDisplay = 3;

  // Starts SDL's video, or returns none when there is no display that a player would see the
  // window on. It prints nothing then: the caller says so. Call it before the game loads, so
  // that a game nobody can see stops at once.
  static std::unique_ptr<WindowedGame> Start();

  // Returns the process exit code: 0, or 1 when the window cannot be opened or the screenshot
  // asked for could not be saved. The runtime's audio is back to silence when it returns; the
  // sound device is left for the process's end to close (SdlAudioOutput::LeaveToProcessExit),
  // so call it once, in the game's process.
  int Run(engine::Runtime& runtime, const WindowedRunOptions& options);

 private:
  WindowedGame() = default;

  SdlLibrary library_;
};

}  // namespace torchward::sdl
