// The move preview through the driver on the real "Game" screen: a finger held on a card, an
// arrow key held down and the mouse pointer resting on a card show `screen.preview`; letting
// go on the card makes the move, which then does what the preview said; sliding off first or
// only hovering moves nothing, and showing a preview changes nothing at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "driver/driver_test_support.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/label.h"

namespace torchward {
namespace {

using Json = nlohmann::json;

class MovePreviewDriverTest : public testing::DriverFixture {
 protected:
  void SetUp() override {
    StartRun();
    // A known neighbourhood: empty cards around an unarmed hero at 9.
    for (const char* place : {"0 1", "1 0", "1 2", "2 1"}) {
      Run(std::string("deal ") + place + " empty");
    }
    Run("hero weapon Sword 0");
    Run("hero health 9");
  }
  // The state without what changes with time alone, and without the preview itself.
  Json StillState() {
    Json state = State();
    for (const char* moving : {"frame", "time", "log"}) {
      state.erase(moving);
    }
    state["screen"].erase("preview");
    return state;
  }
  // Every file of the data directory with its size and time of writing.
  std::string Files() {
    std::ostringstream listing;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(game.dataDir.Path())) {
      listing << entry.path().string() << " " << entry.last_write_time().time_since_epoch().count()
              << "\n";
    }
    return listing.str();
  }
  std::string RandomState() {
    std::ostringstream states;
    states << game.runtime.GetRandom() << " " << game.runtime.VisualRandom();
    return states.str();
  }
  std::string PreviewText() {
    engine::Node* node = game.runtime.ActiveScene().Root().FindChild("MovePreviewText");
    return node != nullptr && node->ActiveInHierarchy()
               ? node->GetComponent<engine::Label>()->Text()
               : std::string();
  }
};

TEST_F(MovePreviewDriverTest, AHeldFingerPreviewsAfterTheDelayChangesNothingAndReleaseMoves) {
  Run("deal 1 2 enemy Goblin 4");
  const Json before = StillState();
  const std::string files = Files();
  const std::string random = RandomState();

  Run("hold 1 2 0.2");
  EXPECT_TRUE(State()["screen"]["preview"].is_null()) << "not before the delay";
  Run("wait 0.2");
  const Json preview = State()["screen"]["preview"];
  ASSERT_TRUE(preview.is_object()) << preview;
  EXPECT_EQ(preview["pos"], Json::array({1, 2}));
  EXPECT_EQ(preview["healthAfter"], 5);
  EXPECT_TRUE(preview["weaponAfter"].is_null());
  EXPECT_EQ(preview["damageAfter"], 0);
  EXPECT_EQ(preview["coinsGained"], 0);
  EXPECT_EQ(preview["healingGained"], 0);
  EXPECT_EQ(preview["lethal"], false);
  EXPECT_EQ(preview["enemyHealthAfter"], 0);
  EXPECT_NE(PreviewText().find("Goblin 4"), std::string::npos) << PreviewText();

  EXPECT_EQ(StillState(), before) << "a preview changes nothing";
  EXPECT_EQ(Files(), files) << "nor any file";
  EXPECT_EQ(RandomState(), random) << "nor draws any number";

  Run("release");
  EXPECT_TRUE(State()["screen"]["preview"].is_null()) << "the move is under way";
  const Json after = State();
  EXPECT_EQ(after["hero"]["health"], preview["healthAfter"]);
  EXPECT_TRUE(after["hero"]["weapon"].is_null());
  EXPECT_EQ(after["busy"], true);
}

TEST_F(MovePreviewDriverTest, AFingerThatSlidesOffOrAPointerThatOnlyRestsMovesNothing) {
  const int maxHealth = State()["hero"]["maxHealth"];
  Run("hero health " + std::to_string(maxHealth - 1));
  Run("deal 1 2 item Health Potion 3");
  const Json before = StillState();
  Run("hold 1 2 0.5");
  EXPECT_FALSE(State()["screen"]["preview"].is_null());
  Run("drag 2 2");
  EXPECT_TRUE(State()["screen"]["preview"].is_null()) << "sliding off drops the preview";
  Run("drag 1 2");
  Run("wait 0.5");
  EXPECT_TRUE(State()["screen"]["preview"].is_null()) << "a press that left is given up";
  Run("release");
  Run("wait 1");
  EXPECT_EQ(StillState(), before) << "no move";

  Run("hover 442 510");  // the card right of the hero
  Run("wait 0.4");
  const Json preview = State()["screen"]["preview"];
  ASSERT_TRUE(preview.is_object());
  EXPECT_EQ(preview["pos"], Json::array({1, 2}));
  EXPECT_EQ(preview["healthAfter"], maxHealth) << "the potion heals up to the maximum";
  EXPECT_EQ(preview["healingGained"], 1);
  Run("wait 1");
  EXPECT_EQ(StillState(), before) << "hovering moves nothing";
  Run("hover 10 10");
  EXPECT_TRUE(State()["screen"]["preview"].is_null()) << "off the board";
}

// The arrow key walks (here: fights) when it goes down, as it always has; held on, it shows
// the next blow that way once the board is free: unarmed against what is left is lethal.
TEST_F(MovePreviewDriverTest, AHeldArrowFightsAtOnceThenShowsTheNextBlowAsLethal) {
  Run("deal 1 2 enemy Goblin 20");
  Run("hero weapon Sword 3");
  Run("hold right 0.1");
  Json state = State();
  EXPECT_EQ(state["busy"], true);
  EXPECT_TRUE(state["hero"]["weapon"].is_null()) << "the sword broke on the goblin";
  EXPECT_TRUE(state["screen"]["preview"].is_null()) << "the fight holds the board";
  Run("wait 1.2");
  const Json preview = State()["screen"]["preview"];
  ASSERT_TRUE(preview.is_object()) << preview;
  EXPECT_EQ(preview["pos"], Json::array({1, 2}));
  EXPECT_EQ(preview["lethal"], true);
  EXPECT_EQ(preview["healthAfter"], 0);
  EXPECT_NE(PreviewText().find("<color=red><b>LETHAL</b></color>"), std::string::npos)
      << PreviewText();
  EXPECT_EQ(State()["hero"]["health"], 9) << "holding on strikes no second blow";
  Run("release");
  EXPECT_TRUE(State()["screen"]["preview"].is_null());
}

// A few roads of a turn, previewed by a held finger and then taken by its release: the hero's
// numbers and the run's coins end as the preview said.
TEST_F(MovePreviewDriverTest, EachRoadEndsAsItsPreviewSaid) {
  const struct {
    const char* name;
    const char* deal;
    const char* weapon;
    const char* panelControl;  // the weapon choice's control to press, if it opens
  } roads[] = {
      {"a coin heap", "deal 1 2 item Coin 7", "Sword 0", nullptr},
      {"spikes", "deal 1 2 item Spikes 12", "Sword 0", nullptr},
      {"a gold sword", "deal 1 2 enemy Goblin 6", "Gold Sword 4", nullptr},
      {"a weapon taken", "deal 1 2 weapon Axe 7", "Sword 2", "GrabWeapon"},
      {"a chest", "deal 1 2 enemy Chest 2", "Sword 5", nullptr},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.name);
    SetUp();
    Run(road.deal);
    Run(std::string("hero weapon ") + road.weapon);
    const int coinsBefore = State()["run"]["coins"];
    Run("hold 1 2 0.4");
    const Json preview = State()["screen"]["preview"];
    ASSERT_TRUE(preview.is_object());
    Run("release");
    if (road.panelControl != nullptr) {
      EXPECT_EQ(preview["weaponChoice"], true);
      Run(std::string("press ") + road.panelControl);
    }
    const Json after = State();
    if (preview["lethal"] == true) {
      EXPECT_EQ(after["hero"]["health"], 0);
      continue;
    }
    EXPECT_EQ(after["hero"]["health"], preview["healthAfter"]);
    EXPECT_EQ(after["hero"]["weapon"], preview["weaponAfter"]);
    EXPECT_EQ(after["hero"]["damage"], preview["damageAfter"]);
    EXPECT_EQ(after["run"]["coins"].get<int>() - coinsBefore, preview["coinsGained"]);
    if (std::string(road.name) == "a chest") {
      EXPECT_EQ(preview["notes"], Json::array({"chestLoot"}));
      EXPECT_EQ(preview["damageAfter"], 5) << "breaking a chest wears nothing";
    }
  }
}

}  // namespace
}  // namespace torchward
