// A run continued after another hero was selected for the next run is still the saved hero's
// run in everything: its ability's picture and words, and the weapons and items dealt for it.
// The selection stays the player's for the runs after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/map_manager.h"
#include "driver/run_resume_fixture.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "screens/run/run_keeper.h"

namespace torchward {
namespace {

using Json = nlohmann::json;

// More walks than it takes to deal a weapon or an item at the far end of the board.
constexpr int kWalks = 12;

class ContinuedRunHeroTest : public testing::RunResumeFixture {
 protected:
  // A Knight's run of two walks, saved, and the game closed on it.
  void SaveAKnightsRun() {
    StartRun(13);
    Walk();
    Walk();
    KeepFiles();
    Close();
  }
  // A fresh game continues the saved run, after `selected` was chosen for the next one.
  void ContinueAfterSelecting(const std::string& selected) {
    Open();
    Play({"profile currentHero " + selected, "frames 1"});
    ContinueSavedRun(game_->runtime);
    Run("frames 3");
  }
  // The states after each of a run of walks.
  std::vector<Json> Walks() {
    std::vector<Json> states;
    for (int walk = 0; walk < kWalks; ++walk) {
      Walk();
      states.push_back(testing::RunOf(State()));
    }
    return states;
  }
  std::string AbilityPicture() const {
    engine::Node* button = game_->runtime.ActiveScene().FindByName("habilityButton");
    return button != nullptr ? button->GetComponent<engine::Image>()->Sprite() : "(none)";
  }
  static std::string AbilityText() {
    const MapManager* manager = MapManager::TryInstance();
    return manager != nullptr && manager->textSkill != nullptr ? manager->textSkill->Text()
                                                               : "(none)";
  }
};

TEST_F(ContinuedRunHeroTest, IsTheSavedHerosRunInEverything) {
  SaveAKnightsRun();
  ContinueAfterSelecting("Knight");
  const std::string picture = AbilityPicture();
  const std::string text = AbilityText();
  const std::vector<Json> asSaved = Walks();
  Close();

  // The rogue's weapons and items are its own; its ability another.
  ContinueAfterSelecting("Rogue");
  EXPECT_EQ(AbilityPicture(), picture);
  EXPECT_EQ(AbilityText(), text);
  EXPECT_NE(text.find("Heals 6 health"), std::string::npos) << text;
  const std::vector<Json> afterSelecting = Walks();
  EXPECT_EQ(afterSelecting, asSaved) << "the same cards dealt, walk after walk";
  bool weaponOrItemDealt = false;
  for (const Json& state : asSaved) {
    for (const Json& card : state["cards"]) {
      weaponOrItemDealt |= card["kind"] == "Weapon" || card["kind"] == "Item";
    }
  }
  EXPECT_TRUE(weaponOrItemDealt) << "the walks dealt what a hero's filters choose";
  EXPECT_EQ(State()["profile"]["currentHero"], "Rogue") << "the player's selection is kept";
}

TEST_F(ContinuedRunHeroTest, TheNextRunIsTheSelectedHeros) {
  SaveAKnightsRun();
  ContinueAfterSelecting("Rogue");
  Play({"press GiveUp", "press StartDie", "wait 3"});
  ASSERT_EQ(State()["scene"], "GameOver");
  Play({"scene Game", "frames 2"});
  EXPECT_EQ(State()["hero"]["name"], "Rogue");
  EXPECT_NE(AbilityText().find("chests"), std::string::npos) << AbilityText();
}

}  // namespace
}  // namespace torchward
