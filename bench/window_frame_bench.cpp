// The run screen's frame in a real window: the "Game" scene stepped by 1/60 s, drawn and
// presented through the windowed game's own GameWindow, while a bot walks the board with the
// arrow keys (the bot of walking_bot.h) so cards keep moving. Each frame's cost is the
// CPU time the process spent on it, on all its threads (a software renderer may draw on
// several), so waiting for vsync or for the X server is not counted. Reports the median and
// the 99th percentile; the aim is under 2 ms. Needs a display: `make bench` runs it under
// xvfb-run where there is none, and without one it is skipped.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/runtime.h"
#include "platform/sdl/game_window.h"
#include "platform/sdl/sdl_library.h"
#include "walking_bot.h"

namespace torchward {
namespace {

using bench::WalkingBot;

double CpuSeconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The windowed loop's frame, without its pacing: events, the bot, the step, the drawing and
// the present.
bool Frame(sdl::GameWindow& window, WalkingBot& bot) {
  window.Poll();
  const bool turn = bot.Act();
  bot.runtime.Step(engine::Runtime::kFixedStep);
  window.Draw();
  window.Present();
  return turn;
}

double Percentile(std::vector<double> samples, double fraction) {
  const auto at = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at),
                   samples.end());
  return samples[at];
}

std::string RendererLabel(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  return std::string(SDL_GetCurrentVideoDriver()) + ", " + info.name +
         ((info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 ? ", vsync" : ", no vsync");
}

void BM_WindowGameFrame(benchmark::State& state) {
  engine::LogCapture quiet;
  const sdl::SdlLibrary library;
  if (!library.Ready()) {
    state.SkipWithError("no display to open the window on (run it under xvfb-run)");
    return;
  }
  WalkingBot bot;
  const std::unique_ptr<sdl::GameWindow> window = sdl::GameWindow::Open(bot.runtime);
  if (!window) {
    state.SkipWithError("the window cannot be opened");
    return;
  }
  // The first second loads the board's sprites and fonts into textures.
  for (int frame = 0; frame < 60; ++frame) {
    Frame(*window, bot);
  }
  std::vector<double> process;
  std::vector<double> mainThread;
  process.reserve(static_cast<std::size_t>(state.max_iterations));
  mainThread.reserve(static_cast<std::size_t>(state.max_iterations));
  std::int64_t turns = 0;
  for (auto _ : state) {
    const double processStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double threadStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    turns += Frame(*window, bot) ? 1 : 0;
    mainThread.push_back(CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - threadStart);
    process.push_back(CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart);
    state.SetIterationTime(process.back());
  }
  state.SetLabel(RendererLabel(window->Renderer()));
  state.counters["cpu_median_ms"] = Percentile(process, 0.5) * 1000;
  state.counters["cpu_p99_ms"] = Percentile(process, 0.99) * 1000;
  // Without a GPU (a virtual X server) the pixels are drawn by a software rasteriser on
  // threads of its own; the main thread's share is close to what the frame costs where a GPU
  // draws them.
  state.counters["main_thread_median_ms"] = Percentile(mainThread, 0.5) * 1000;
  state.counters["main_thread_p99_ms"] = Percentile(mainThread, 0.99) * 1000;
  state.counters["turns"] = static_cast<double>(turns);
}
// A minute of play at 60 frames a second, with one window for the whole of it.
BENCHMARK(BM_WindowGameFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3600);

}  // namespace
}  // namespace torchward
