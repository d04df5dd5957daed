// Every screen's buttons click when pressed, whether by a script's press or by a click where
// the button is drawn.
#include <gtest/gtest.h>

#include <string>

#include "driver/menu_test_support.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "screens/bestiary/bestiary_scene.h"
#include "screens/hero_select/hero_select_scene.h"

namespace torchward {
namespace {

// Loads each of five scenes twice and sets off one of its buttons: first by name through the
// driver, then by a click at the screen point the camera gives for the button's node. Either way
// exactly one new sound must play, and its name must start with ui_click. The scenes are loaded by
// name, so SetUp has to register them before the test runs.
class ButtonClickTest : public testing::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    RegisterRunScenes();
    game.runtime.Scenes().Register("HeroSelect", BuildHeroSelectScene);
    game.runtime.Scenes().Register("Bestiary", BuildBestiaryScene);
    // A chosen language and a read tutorial: no panel covers the buttons.
    Run("profile language 1");
    Run("profile tutorialDone true");
  }
};

TEST_F(ButtonClickTest, EveryScreensButtonsClickWhenPressedOrClicked) {
  struct Case {
    const char* scene;
    const char* button;
  };
  const Case cases[] = {
      {"Menu", "OpenOptions"},
      {"HeroSelect", "Next"},
      {"Bestiary", "ChangeWeapon"},
      {"Game", "GiveUp"},
      {"GameOver", "DuplicateMoneyIfBonus"},
  };
  for (const Case& c : cases) {
    for (const bool byScript : {true, false}) {
      SCOPED_TRACE(std::string(c.scene) + " " + c.button + (byScript ? " pressed" : " clicked"));
      // Loaded again for each pass, so whatever the last press opened or left behind does not
      // carry over.
      Run(std::string("scene ") + c.scene);
      Run("frames 2");
      ASSERT_EQ(game.runtime.Scenes().ActiveName(), c.scene);
      const engine::Node* node = game.runtime.ActiveScene().FindByName(c.button);
      ASSERT_NE(node, nullptr);
      // Counted after the scene has settled, so sounds from loading it are not taken for the
      // button's.
      const std::size_t before = audio->played.size();
      if (byScript) {
        Run(std::string("press ") + c.button);
      } else {
        const engine::Vec3 world = node->WorldPosition();
        const engine::Vec2 screen = game.runtime.GetCamera().WorldToScreen({world.x, world.y});
        Run("click " + std::to_string(screen.x) + " " + std::to_string(screen.y));
      }
      // Fatal, because back() below needs a list that is not empty.
      ASSERT_EQ(audio->played.size(), before + 1);
      EXPECT_TRUE(audio->EffectNames().back().starts_with("ui_click"))
          << audio->EffectNames().back();
    }
  }
}

}  // namespace
}  // namespace torchward
