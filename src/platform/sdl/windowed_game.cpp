#include "platform/sdl/windowed_game.h"

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/sdl/game_window.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sdl_audio_output.h"

namespace torchward::sdl {
namespace {

constexpr double kShortestFrame = 1.0 / 60.0;

double SecondsSince(Uint64 start) {
  return static_cast<double>(SDL_GetPerformanceCounter() - start) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

void PrintFirstFrameClock() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  std::printf(
      "first-frame-clock-ns %lld\n",
      static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
  // Flushed so that a program reading through a pipe gets the line while the game is still
  // running.
  std::fflush(stdout);
}

}  // namespace

std::unique_ptr<WindowedGame> WindowedGame::Start() {
  std::unique_ptr<WindowedGame> game(new WindowedGame());
  if (!game->library_.Ready()) {
    return nullptr;
  }
  return game;
}

int WindowedGame::Run(engine::Runtime& runtime, const WindowedRunOptions& options) {
  std::unique_ptr<GameWindow> window = GameWindow::Open(runtime);
  if (!window) {
    return 1;
  }
  auto ownedAudio = std::make_unique<SdlAudioOutput>();
  SdlAudioOutput& audio = *ownedAudio;
  runtime.SetAudio(std::move(ownedAudio));
  // The mixer must go silent before SDL stops, however the loop ends (a scene may throw).
  // The game's process ends after the loop: its end closes the device and SDL's audio
  // threads at once, where closing them here would wait for them.
  struct SilenceOnExit {
    engine::Runtime& runtime;
    SdlAudioOutput& audio;
    ~SilenceOnExit() {
      audio.LeaveToProcessExit();
      runtime.SetAudio(nullptr);
    }
  } silenceOnExit{runtime, audio};
  const bool reportFirstFrame = std::getenv("TORCHWARD_FIRST_FRAME_CLOCK") != nullptr;

  int exitCode = 0;
  const Uint64 opened = SDL_GetPerformanceCounter();
  Uint64 previous = opened;
  for (std::int64_t frame = 1;; ++frame) {
    const GameWindow::Requests asked = window->Poll();
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    const double delta = frame == 1 ? engine::Runtime::kFixedStep : SecondsSince(previous);
    previous = frameStart;
    runtime.Step(delta);

    const bool last =
        asked.quit || (options.frames && frame >= *options.frames) ||
        (options.quitAfterSeconds && SecondsSince(opened) >= *options.quitAfterSeconds);
    window->Draw();
    if (asked.screenshot) {
      Screenshot::SaveToDataDirectory(window->Renderer());
    }
    if (last && options.screenshotFile &&
        !Screenshot::Save(window->Renderer(), *options.screenshotFile)) {
      exitCode = 1;
    }
    window->Present();
    if (frame == 1) {
      if (reportFirstFrame) {
        PrintFirstFrameClock();
      }
      // Sound waits until there is a picture: opening the device can take a tenth of a second.
      audio.Open();
    }
    if (last) {
      break;
    }
    // Without vsync (software drawing) the loop would spin; a phone game needs no more.
    if (const double spent = SecondsSince(frameStart); spent < kShortestFrame) {
      SDL_Delay(static_cast<Uint32>((kShortestFrame - spent) * 1000));
    }
  }
  return exitCode;
}

}  // namespace torchward::sdl
