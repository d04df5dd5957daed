// The hero selection and the bestiary on content the game should never ship: files that do
// not load leave the catalogues empty, and two heroes sharing a precedence make that lookup
// fail. Every control still answers without a crash, the step that asked is abandoned and
// logged, and nothing is bought.
#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "profile/user_settings_repository.h"
#include "screens/bestiary/bestiary_scene.h"
#include "screens/hero_select/hero_select_scene.h"
#include "support/game_fixture.h"

namespace torchward {
namespace {

using testing::ContentFixture;
using testing::GameFixture;

class BetweenRunsContentFaults : public ::testing::Test {
 protected:
  explicit BetweenRunsContentFaults(const char* fixture) : game(ContentFixture(fixture)) {
    game.runtime.Scenes().Register("HeroSelect", BuildHeroSelectScene);
    game.runtime.Scenes().Register("Bestiary", BuildBestiaryScene);
    game.runtime.Scenes().Register("Menu", [](engine::Scene&) {});
    UserSettingsRepository::Instance().UserData.coins = 10000;
    UserSettingsRepository::Instance().UserData.gems = 10000;
    UserSettingsRepository::Instance().Save();
  }
  void Open(const char* scene) {
    game.runtime.Scenes().LoadScene(scene);
    game.Frame();
    ASSERT_EQ(game.runtime.Scenes().ActiveName(), scene);
  }
  void Press(const char* name) {
    engine::Node* node = game.runtime.ActiveScene().FindByName(name);
    ASSERT_NE(node, nullptr) << name;
    node->GetComponent<engine::Button>()->Click();
    game.Frame();
    game.Frame();
  }
  std::string Shown(const char* name) {
    engine::Node* node = game.runtime.ActiveScene().FindByName(name);
    auto* label = node != nullptr ? node->GetComponent<engine::Label>() : nullptr;
    return label != nullptr ? label->Text() : "(none)";
  }
  std::size_t Errors() const { return game.log.Texts(engine::LogLevel::kError).size(); }

  GameFixture game;
};

class DamagedContent : public BetweenRunsContentFaults {
 protected:
  DamagedContent() : BetweenRunsContentFaults("damaged") {}
};

TEST_F(DamagedContent, TheHeroSelectionShowsNothingAndSellsNothing) {
  Open("HeroSelect");
  EXPECT_EQ(Shown("heroName"), "");
  for (const char* control : {"Next", "Previous", "UpgradeHero", "Select"}) {
    SCOPED_TRACE(control);
    const std::size_t errors = Errors();
    Press(control);
    EXPECT_EQ(game.runtime.Scenes().ActiveName(), "HeroSelect");
    if (std::string(control) != "UpgradeHero") {
      EXPECT_GT(Errors(), errors) << "the abandoned step is logged";
    }
  }
  const UserData& profile = UserSettingsRepository::Instance().UserData;
  EXPECT_EQ(profile.coins, 10000);
  EXPECT_EQ(profile.gems, 10000);
  EXPECT_EQ(profile.currentHero, "Knight");
}

TEST_F(DamagedContent, TheBestiaryShowsNothingAndSellsNothing) {
  Open("Bestiary");
  for (const char* control :
       {"Next", "Back", "ChangeWeapon", "Next", "Back", "ChangeEnemy", "BuyEnemyOrWeapon"}) {
    SCOPED_TRACE(control);
    engine::Node* node = game.runtime.ActiveScene().FindByName(control);
    if (node == nullptr) {
      continue;  // the lock's button, when the lock is not up
    }
    Press(control);
    EXPECT_EQ(game.runtime.Scenes().ActiveName(), "Bestiary");
  }
  EXPECT_EQ(UserSettingsRepository::Instance().UserData.coins, 10000);
}

class DuplicatedContent : public BetweenRunsContentFaults {
 protected:
  DuplicatedContent() : BetweenRunsContentFaults("duplicates") {}
};

// Precedence 1 is held by two heroes: the change to it is abandoned and the first hero stays.
TEST_F(DuplicatedContent, AHeroLookupThatFindsTwoIsAbandoned) {
  Open("HeroSelect");
  ASSERT_EQ(Shown("heroName"), "Knight");
  const std::size_t errors = Errors();
  Press("Next");
  EXPECT_EQ(Shown("heroName"), "Knight");
  EXPECT_GT(Errors(), errors);
  Press("Next");  // wraps to 0
  EXPECT_EQ(Shown("heroName"), "Knight");
}

}  // namespace
}  // namespace torchward
