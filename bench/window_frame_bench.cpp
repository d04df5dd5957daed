// The run screen's frame in a real window: the "Game" scene stepped by 1/60 s, drawn and
// presented through the windowed game's own GameWindow, while a bot walks the board with the
// arrow keys (game_frame_bench's headless bot) so cards keep moving. Each frame's cost is the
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

#include "board/map_manager.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/memory_credential_store.h"
#include "engine/node.h"
#include "engine/paths.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "platform/sdl/game_window.h"
#include "platform/sdl/sdl_library.h"
#include "profile/profile_content_selection.h"
#include "profile/user_settings_repository.h"
#include "screens/game_over_scene.h"
#include "screens/game_scene.h"

namespace torchward {
namespace {

std::filesystem::path Resources() {
  return std::filesystem::path(TORCHWARD_SHARED_FIXTURES).parent_path().parent_path() / "resources";
}

double CpuSeconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The game's scenes on a private data folder with the tutorial done, and a bot that presses
// the next arrow key whenever the board takes input and always takes the weapon on the board.
class WalkingBot {
 public:
  WalkingBot()
      : folder_(std::filesystem::temp_directory_path() /
                ("torchward-window-frame-bench-" + std::to_string(getpid()))) {
    engine::Paths::SetDataDirectory(folder_);
    runtime.SetResources(std::make_unique<engine::Resources>(Resources()));
    runtime.Services().Provide<engine::CredentialStore>(
        std::make_shared<engine::MemoryCredentialStore>());
    runtime.Services().Provide<ContentSelection>(std::make_shared<ProfileContentSelection>());
    runtime.GetRandom().Seed(11);
    runtime.Scenes().Register("Game", BuildGameScene);
    runtime.Scenes().Register("GameOver", BuildGameOverScene);
    runtime.Scenes().Register("Setup", [](engine::Scene&) {});
    runtime.Scenes().LoadScene("Setup");
    runtime.Step(engine::Runtime::kFixedStep);
    UserSettingsRepository::Instance().UserData.tutorialDone = true;
    UserSettingsRepository::Instance().Save();
    runtime.Scenes().LoadScene("Game");
  }
  ~WalkingBot() {
    engine::Paths::SetDataDirectory({});
    std::filesystem::remove_all(folder_);
  }
  WalkingBot(const WalkingBot&) = delete;
  WalkingBot& operator=(const WalkingBot&) = delete;

  // The bot's input for the coming frame. Returns whether it started a turn; a finished run
  // starts the next.
  bool Act() {
    if (runtime.Scenes().ActiveName() != "Game") {
      runtime.Scenes().LoadScene("Game");
      return false;
    }
    if (engine::Node* panel = OpenWeaponChoice()) {
      panel->FindChild("GrabWeapon")->GetComponent<engine::Button>()->Click();
      return false;
    }
    if (MapManager::_busy || MapManager::Instance().monsterSkill) {
      return false;
    }
    static constexpr engine::Key kKeys[] = {engine::Key::kRight, engine::Key::kDown,
                                            engine::Key::kLeft, engine::Key::kUp};
    runtime.GetInput().PressKey(kKeys[next_++ % 4]);
    return true;
  }

  engine::Runtime runtime;

 private:
  engine::Node* OpenWeaponChoice() {
    if (!weaponChoice_) {
      engine::Node* found = runtime.ActiveScene().Root().FindChild("panelChooseWeapon");
      weaponChoice_ = found != nullptr ? engine::MakeRef(*found) : engine::WeakRef<engine::Node>();
    }
    engine::Node* panel = weaponChoice_.Get();
    return panel != nullptr && panel->ActiveInHierarchy() ? panel : nullptr;
  }

  std::filesystem::path folder_;
  engine::WeakRef<engine::Node> weaponChoice_;
  unsigned next_ = 0;
};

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
