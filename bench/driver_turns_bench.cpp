// Headless turns per second: a bot plays whole runs through the driver's command layer, the
// way a replay or a balance run does — an arrow key whenever the board takes input, "take"
// at every weapon choice, a new run after every death — with frames stepped one by one at
// 1/60 s. It runs twice: with the run save on disk, as a player's game keeps it, and with every
// file in memory, as an --ephemeral run keeps it; the gap between the two is what the disk
// costs. Turns a second are given against the processor time and against the wall clock (which
// also counts the waits for the disk to flush).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>

#include "board/map_manager.h"
#include "driver/headless_driver.h"
#include "driver/script_command.h"
#include "engine/log.h"
#include "engine/memory_credential_store.h"
#include "engine/memory_folder.h"
#include "engine/node.h"
#include "engine/paths.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "profile/profile_content_selection.h"
#include "screens/game_over/game_over_scene.h"
#include "screens/menu/menu_scene.h"
#include "screens/run/game_scene.h"

namespace torchward {
namespace {

std::filesystem::path Resources() {
  return std::filesystem::path(TORCHWARD_SHARED_FIXTURES).parent_path().parent_path() / "resources";
}

ScriptCommand Command(std::string_view line) {
  return *ParseScriptCommand(line).command;
}

class Bot {
 public:
  explicit Bot(bool inMemory)
      : folder_(std::filesystem::temp_directory_path() / "torchward-driver-turns-bench"),
        memory_(MemoryFolderAt(folder_, inMemory)),
        driver_(runtime_, sink_) {
    engine::Paths::SetDataDirectory(folder_);
    runtime_.SetResources(std::make_unique<engine::Resources>(Resources()));
    runtime_.Services().Provide<engine::CredentialStore>(
        std::make_shared<engine::MemoryCredentialStore>());
    runtime_.Services().Provide<ContentSelection>(std::make_shared<ProfileContentSelection>());
    runtime_.GetRandom().Seed(3);
    runtime_.Scenes().Register("Menu", BuildMenuScene);
    runtime_.Scenes().Register("Game", BuildGameScene);
    runtime_.Scenes().Register("GameOver", BuildGameOverScene);
    runtime_.Scenes().LoadScene("Menu");
    driver_.Run(Command("frames 1"));
    driver_.Run(Command("profile tutorialDone true"));
  }
  ~Bot() {
    engine::Paths::SetDataDirectory({});
    std::filesystem::remove_all(folder_);
  }

  // One frame of play; true when it started a turn.
  bool Step() {
    if (runtime_.Scenes().ActiveName() != "Game") {
      driver_.Run(openGame_);
      driver_.Run(oneFrame_);
      return false;
    }
    if (!choice_) {
      // Looked up once per run: the bot's own eyes should cost the game nothing.
      if (engine::Node* panel = runtime_.ActiveScene().Root().FindChild("panelChooseWeapon")) {
        choice_ = engine::MakeRef(*panel);
      }
    }
    engine::Node* choice = choice_.Get();
    if (choice != nullptr && choice->ActiveInHierarchy()) {
      driver_.Run(take_);
      return false;
    }
    if (MapManager::_busy || MapManager::Instance().monsterSkill) {
      driver_.Run(oneFrame_);
      return false;
    }
    driver_.Run(keys_[next_++ % 4]);
    return true;
  }

  std::int64_t Frames() { return runtime_.GetTime().FrameCount(); }

 private:
  static std::unique_ptr<engine::MemoryFolder> MemoryFolderAt(const std::filesystem::path& folder,
                                                              bool inMemory) {
    std::filesystem::remove_all(folder);
    return inMemory ? std::make_unique<engine::MemoryFolder>(folder) : nullptr;
  }

  // Before the runtime, so that the runtime's last saves still find it.
  std::filesystem::path folder_;
  std::unique_ptr<engine::MemoryFolder> memory_;
  engine::Runtime runtime_;
  std::ostringstream sink_;
  HeadlessDriver driver_;
  const ScriptCommand openGame_ = Command("scene Game");
  const ScriptCommand oneFrame_ = Command("frames 1");
  const ScriptCommand take_ = Command("press GrabWeapon");
  const ScriptCommand keys_[4] = {Command("key right"), Command("key down"), Command("key left"),
                                  Command("key up")};
  engine::WeakRef<engine::Node> choice_;
  unsigned next_ = 0;
};

// state.range(0): 1 keeps the files in memory, 0 on disk.
void BM_DriverTurns(benchmark::State& state) {
  engine::LogCapture quiet;
  Bot bot(state.range(0) != 0);
  std::int64_t turns = 0;
  const std::int64_t framesBefore = bot.Frames();
  const auto wallStart = std::chrono::steady_clock::now();
  for (auto _ : state) {
    turns += bot.Step() ? 1 : 0;
  }
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
  state.counters["turns/s"] =
      benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kIsRate);
  state.counters["turns/s wall"] = wall.count() > 0 ? static_cast<double>(turns) / wall.count() : 0;
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(bot.Frames() - framesBefore),
                                                  benchmark::Counter::kIsRate);
  state.counters["frames/turn"] =
      turns > 0 ? static_cast<double>(bot.Frames() - framesBefore) / static_cast<double>(turns) : 0;
}
BENCHMARK(BM_DriverTurns)->ArgName("in_memory")->Arg(0)->Arg(1)->MinTime(2.0);

}  // namespace
}  // namespace torchward
