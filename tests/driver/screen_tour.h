#pragma once

// Every screen of the game, real scenes all, opened one after another in the states that lay
// them out differently, with helpers that read their node trees: the panels (every node tagged
// "Panel", shown or not), the buttons and the rectangles they take on screen.
#include <string>
#include <vector>

#include "driver/menu_test_support.h"
#include "engine/math.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "screens/bestiary/bestiary_scene.h"
#include "screens/game_over/game_over_scene.h"
#include "screens/hero_select/hero_select_scene.h"
#include "support/node_rects.h"

namespace torchward::testing {

inline std::vector<engine::Node*> AllPanels(const engine::Scene& scene) {
  std::vector<engine::Node*> panels;
  CollectTagged(scene.Root(), "Panel", panels);
  return panels;
}

// Shows a node and every node above it.
inline void ShowWithAncestors(engine::Node& node) {
  for (engine::Node* at = &node; at != nullptr; at = at->Parent()) {
    at->SetActive(true);
  }
}

// The buttons a click would reach now.
inline std::vector<engine::Button*> PressableButtons(const engine::Scene& scene) {
  std::vector<engine::Button*> pressable;
  for (engine::Button* button : scene.FindComponents<engine::Button>()) {
    if (button->AcceptsClicks()) {
      pressable.push_back(button);
    }
  }
  return pressable;
}

// One screen in one of its states: the scene and the script lines that lead there.
struct ScreenVisit {
  const char* name;
  const char* scene;
  std::vector<std::string> before;
};

// The menu with all its real neighbours, each screen reachable by name.
class ScreenTourFixture : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    game.runtime.Scenes().Register("GameOver", BuildGameOverScene);
    game.runtime.Scenes().Register("HeroSelect", BuildHeroSelectScene);
    game.runtime.Scenes().Register("Bestiary", BuildBestiaryScene);
    Run("profile language 1");
  }

  // Every screen, and the menu both with and without a run left unfinished.
  static std::vector<ScreenVisit> Visits() {
    return {
        {"the menu", "Menu", {}},
        {"the menu with a saved run",
         "Menu",
         {"profile tutorialDone true", "scene Game", "frames 2", "tap 1 2", "wait 1.5"}},
        {"the first run", "Game", {"profile tutorialDone false"}},
        {"a run", "Game", {"profile tutorialDone true"}},
        {"the game-over screen", "GameOver", {}},
        {"the hero selection", "HeroSelect", {}},
        {"the bestiary", "Bestiary", {}},
    };
  }

  // Leads to the visit's screen and lets it settle.
  void Open(const ScreenVisit& visit) {
    for (const std::string& line : visit.before) {
      Run(line);
    }
    Run(std::string("scene ") + visit.scene);
    Run("frames 2");
    ASSERT_EQ(game.runtime.ActiveScene().Name(), visit.scene);
  }
};

}  // namespace torchward::testing
