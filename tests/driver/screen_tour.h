#pragma once

// Every screen of the game, real scenes all, opened one after another in the states that lay
// them out differently, with helpers that read their node trees: the panels (every node tagged
// "Panel", shown or not), the buttons and the rectangles they take on screen.
#include <algorithm>
#include <string>
#include <vector>

#include "driver/menu_test_support.h"
#include "engine/math.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "screens/bestiary_scene.h"
#include "screens/game_over_scene.h"
#include "screens/hero_select_scene.h"

namespace torchward::testing {

// A rectangle in world points: the centre and the half extents.
struct ScreenRect {
  engine::Vec2 centre;
  engine::Vec2 half;

  float Left() const { return centre.x - half.x; }
  float Right() const { return centre.x + half.x; }
  float Top() const { return centre.y - half.y; }
  float Bottom() const { return centre.y + half.y; }
  bool Empty() const { return half.x <= 0 || half.y <= 0; }
};

// The rectangle a node's own size takes with its world scale.
inline ScreenRect RectOf(const engine::Node& node) {
  const engine::Vec3 centre = node.WorldPosition();
  const engine::Vec3 scale = node.WorldScale();
  return {{centre.x, centre.y},
          {std::abs(node.Size().x * scale.x) / 2, std::abs(node.Size().y * scale.y) / 2}};
}

inline ScreenRect Overlap(const ScreenRect& a, const ScreenRect& b) {
  const float left = std::max(a.Left(), b.Left());
  const float right = std::min(a.Right(), b.Right());
  const float top = std::max(a.Top(), b.Top());
  const float bottom = std::min(a.Bottom(), b.Bottom());
  return {{(left + right) / 2, (top + bottom) / 2}, {(right - left) / 2, (bottom - top) / 2}};
}

// A panel's area: its own rectangle, or for a holder with no size of its own, the rectangle
// around its children's areas.
inline ScreenRect AreaOf(const engine::Node& panel) {
  const ScreenRect own = RectOf(panel);
  if (!own.Empty()) {
    return own;
  }
  bool any = false;
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;
  for (const auto& child : panel.Children()) {
    const ScreenRect area = AreaOf(*child);
    if (area.Empty()) {
      continue;
    }
    left = any ? std::min(left, area.Left()) : area.Left();
    right = any ? std::max(right, area.Right()) : area.Right();
    top = any ? std::min(top, area.Top()) : area.Top();
    bottom = any ? std::max(bottom, area.Bottom()) : area.Bottom();
    any = true;
  }
  return {{(left + right) / 2, (top + bottom) / 2}, {(right - left) / 2, (bottom - top) / 2}};
}

inline bool IsWithin(const engine::Node& node, const engine::Node& ancestor) {
  for (const engine::Node* at = &node; at != nullptr; at = at->Parent()) {
    if (at == &ancestor) {
      return true;
    }
  }
  return false;
}

// Every node below `node` (itself included) that carries `tag`, hidden ones too.
inline void CollectTagged(engine::Node& node, const std::string& tag,
                          std::vector<engine::Node*>& out) {
  if (node.IsDestroyed()) {
    return;
  }
  if (node.CompareTag(tag)) {
    out.push_back(&node);
  }
  for (const auto& child : node.Children()) {
    CollectTagged(*child, tag, out);
  }
}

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
