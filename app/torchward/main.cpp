// The game's entry point: reads the command line, sets up the engine runtime with the game's
// scenes, and runs them in a window or headless.
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "command_line.h"
#include "driver/script_runner.h"
#include "engine/log.h"
#include "engine/memory_folder.h"
#include "engine/paths.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/system_process.h"
#include "game_services.h"
#include "platform/sdl/windowed_game.h"
#include "screens/bestiary/bestiary_scene.h"
#include "screens/game_over/game_over_scene.h"
#include "screens/hero_select/hero_select_scene.h"
#include "screens/menu/menu_scene.h"
#include "screens/run/game_scene.h"

namespace torchward {
namespace {

using engine::ExecutablePath;

// Play loads "Menu" by the name given here, so the two must stay equal. A --print-profile run
// returns before this call and registers a scene of its own.
void RegisterScenes(engine::SceneManager& scenes) {
  scenes.Register("Menu", BuildMenuScene);
  scenes.Register("Game", BuildGameScene);
  scenes.Register("GameOver", BuildGameOverScene);
  scenes.Register("HeroSelect", BuildHeroSelectScene);
  scenes.Register("Bestiary", BuildBestiaryScene);
}

// Frames of a headless run: --frames, or --quit-after in game time, at least one.
int HeadlessFrames(const CommandLine& options) {
  if (options.frames) {
    return *options.frames;
  }
  // Rounds to the nearest frame: at 1/60 s a frame, 0.5 s gives 30.
  const double frames =
      std::round(options.quitAfterSeconds.value_or(0) / engine::Runtime::kFixedStep);
  // The bounds are tested while the number is still a double, because converting one too large for
  // an int is undefined. "--quit-after 0" gives 1 frame, and a huge time stops at a thousand
  // million.
  return frames < 1 ? 1 : frames > 1e9 ? 1'000'000'000 : static_cast<int>(frames);
}

// A headless script from its file, or from standard input for "-".
int PlayScript(engine::Runtime& runtime, const std::filesystem::path& script) {
  // Only the bare "-" means standard input; "./-" opens a file of that name.
  if (script == "-") {
    return RunScript(runtime, std::cin);
  }
  std::ifstream file(script);
  if (!file) {
    std::fprintf(stderr, "torchward: cannot open the script %s\n", script.c_str());
    return kScriptRefused;
  }
  return RunScript(runtime, file);
}

int Play(const CommandLine& options, const char* argv0) {
  // A window nobody could see stops the game before anything loads.
  std::unique_ptr<sdl::WindowedGame> windowed;
  if (!options.headless && !options.printProfile) {
    windowed = sdl::WindowedGame::Start();
    if (!windowed) {
      std::fputs(
          "torchward: no display to open the window on (set DISPLAY, or run with --headless)\n",
          stderr);
      return sdl::WindowedGame::kNoDisplay;
    }
  }
  if (options.dataDirectory) {
    engine::Paths::SetDataDirectory(*options.dataDirectory);
  }
  // Opened before the runtime and closed after it, so that no save of the game reaches the disk.
  std::optional<engine::MemoryFolder> memory;
  if (options.ephemeral) {
    memory.emplace(engine::Paths::DataDirectory());
  }
  engine::Runtime runtime;
  if (options.seed) {
    runtime.GetRandom().Seed(*options.seed);
  }
  runtime.SetResources(
      std::make_unique<engine::Resources>(engine::Resources::FindRoot(ExecutablePath(argv0))));
  ProvideGameServices(runtime);
  if (options.printProfile) {
    return PrintProfile(runtime);
  }
  RegisterScenes(runtime.Scenes());
  runtime.Scenes().LoadScene("Menu");
  if (options.script) {
    return PlayScript(runtime, *options.script);
  }
  if (options.headless) {
    runtime.StepFrames(HeadlessFrames(options));
    return 0;
  }
  return windowed->Run(runtime, {.frames = options.frames,
                                 .quitAfterSeconds = options.quitAfterSeconds,
                                 .screenshotFile = options.screenshotFile});
}

}  // namespace
}  // namespace torchward

int main(int argc, char** argv) {
  using namespace torchward;
  // argc may be 0, which gives an empty range instead of one starting past its end. The views
  // point into argv, which lasts as long as the program.
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const CommandLineResult parsed = ParseCommandLine(arguments);
  if (!parsed.options) {
    std::fprintf(stderr, "torchward: %s\n\n%s", parsed.error.c_str(), CommandLineUsage().c_str());
    return 2;
  }
  // With both flags given, help wins over the version.
  if (parsed.options->showHelp) {
    std::fputs(CommandLineUsage().c_str(), stdout);
    return 0;
  }
  if (parsed.options->showVersion) {
    std::printf("%s\n", std::string(kVersionText).c_str());
    return 0;
  }
  try {
    return Play(*parsed.options, argc > 0 ? argv[0] : nullptr);
  } catch (const std::exception& error) {
    // Play's runtime and window are already destroyed when this is logged.
    engine::Log::Error(std::string("The game stopped: ") + error.what());
    return 1;
  }
}
