#pragma once

// The bot the frame benchmarks play with: the game's scenes on a private data folder with the
// tutorial done; it presses the next arrow key whenever the board takes input and always
// takes the weapon on the board, and a finished run starts the next.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "board/map_manager.h"
#include "engine/input.h"
#include "engine/memory_credential_store.h"
#include "engine/node.h"
#include "engine/paths.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "profile/profile_content_selection.h"
#include "profile/user_settings_repository.h"
#include "screens/game_over/game_over_scene.h"
#include "screens/run/game_scene.h"

namespace torchward::bench {

inline std::filesystem::path ShippedResources() {
  return std::filesystem::path(TORCHWARD_SHARED_FIXTURES).parent_path().parent_path() / "resources";
}

class WalkingBot {
 public:
  WalkingBot()
      : folder_(std::filesystem::temp_directory_path() /
                ("torchward-window-frame-bench-" + std::to_string(getpid()))) {
    engine::Paths::SetDataDirectory(folder_);
    runtime.SetResources(std::make_unique<engine::Resources>(ShippedResources()));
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

}  // namespace torchward::bench
