// The run screen's headless frame: a bot walks the board with the arrow keys, stepping one
// frame of 1/60 s at a time, the way the headless game and the tests play. Reports frames and
// turns per second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "board/card.h"
#include "board/card_repository.h"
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
#include "online/profile_mirror.h"
#include "profile/profile_content_selection.h"
#include "profile/user_settings_repository.h"
#include "screens/game_over_scene.h"
#include "screens/game_scene.h"

namespace torchward {
namespace {

std::filesystem::path Resources() {
  return std::filesystem::path(TORCHWARD_SHARED_FIXTURES).parent_path().parent_path() / "resources";
}

// A runtime with the game's scenes on a private data folder, the tutorial already done.
class HeadlessGame {
 public:
  HeadlessGame() {
    folder_ = std::filesystem::temp_directory_path() / "torchward-game-frame-bench";
    std::filesystem::remove_all(folder_);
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
    runtime.Step(engine::Runtime::kFixedStep);
  }
  ~HeadlessGame() {
    engine::Paths::SetDataDirectory({});
    std::filesystem::remove_all(folder_);
  }

  // One frame; when the board takes input, the bot presses the next arrow key. Returns
  // whether it started a turn. A finished run starts the next.
  bool Frame() {
    bool turn = false;
    if (runtime.Scenes().ActiveName() != "Game") {
      runtime.Scenes().LoadScene("Game");
    } else if (engine::Node* panel = OpenWeaponChoice()) {
      // The bot always takes the weapon on the board.
      panel->FindChild("GrabWeapon")->GetComponent<engine::Button>()->Click();
    } else if (!MapManager::_busy && !MapManager::Instance().monsterSkill) {
      static constexpr engine::Key kKeys[] = {engine::Key::kRight, engine::Key::kDown,
                                              engine::Key::kLeft, engine::Key::kUp};
      runtime.GetInput().PressKey(kKeys[next_++ % 4]);
      turn = true;
    }
    runtime.Step(engine::Runtime::kFixedStep);
    return turn;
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

  engine::WeakRef<engine::Node> weaponChoice_;
  std::filesystem::path folder_;
  unsigned next_ = 0;
};

void BM_HeadlessGameFrame(benchmark::State& state) {
  engine::LogCapture quiet;
  HeadlessGame game;
  std::int64_t turns = 0;
  for (auto _ : state) {
    turns += game.Frame() ? 1 : 0;
  }
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["turns/s"] =
      benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessGameFrame)->MinTime(2.0);

}  // namespace
}  // namespace torchward
