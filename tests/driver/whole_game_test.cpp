// Whole runs on the real "Game" screen through the driver's commands at the fixed frame step:
// when input is taken again after each road of a turn, loot in the middle of the flip, a
// chest's timings, the weapon choice, late timers that must not free a later turn, the death
// into "GameOver" with the coins banked, and the cooldown that counts walks only.
#include <gtest/gtest.h>

#include <string>

#include "board/map_manager.h"
#include "driver/driver_test_support.h"
#include "engine/ui/button.h"
#include "profile/user_settings_repository.h"

namespace torchward {
namespace {

using Json = nlohmann::json;

class WholeGameTest : public testing::DriverFixture {
 protected:
  void SetUp() override { StartRun(); }
  // The card at a board position in the state, or null.
  static Json CardAt(const Json& state, int row, int column) {
    for (const Json& card : state["cards"]) {
      if (card["pos"] == Json::array({row, column})) {
        return card;
      }
    }
    return nullptr;
  }
  // An arrow key, then a touch on that card a few frames later (a touch is still read in the
  // frame after it lifts, where it would hide the key), then time for a walk.
  void KeyThenTap(const std::string& key, int row, int column) {
    Run("key " + key);
    Run("wait 0.1");
    Run("tap " + std::to_string(row) + " " + std::to_string(column));
    Run("wait 0.7");
  }
  // Steps frames until the board takes input again; the seconds that took.
  double SecondsUntilFree(double limit = 5) {
    int frames = 0;
    while (MapManager::_busy && frames < limit * 60) {
      Run("frames 1");
      ++frames;
    }
    return frames / 60.0;
  }
};

TEST_F(WholeGameTest, AWalkSlidesAfterAQuarterSecondAndFreesTheBoardAfterAnotherPointFour) {
  Run("deal 1 2 empty");
  Run("tap 1 2");  // one frame
  Json state = State();
  EXPECT_TRUE(state["busy"].get<bool>());
  EXPECT_EQ(state["hero"]["pos"], Json::array({1, 1}));
  EXPECT_TRUE(CardAt(state, 1, 2).is_null()) << "the target left the board at once";
  Run("wait 0.25");
  EXPECT_EQ(State()["hero"]["pos"], Json::array({1, 2}));
  // 0.4 s are 24 frames. The middle of the range is 23 and one frame either way is allowed, so 22
  // to 24 pass; the 1e-9 absorbs floating-point error at the edges.
  EXPECT_NEAR(SecondsUntilFree(), 0.4 - 1.0 / 60, 1.0 / 60 + 1e-9);
  state = State();
  // The cooldown stood at 10, and the walk took one off. The hero moved right, so the place
  // refilled is at the left end of the row.
  EXPECT_EQ(state["couldDownHability"], 9);
  EXPECT_EQ(state["cards"].size(), 9u);
  EXPECT_EQ(CardAt(state, 1, 0)["kind"] != "None", true) << "the far end was dealt";
}

TEST_F(WholeGameTest, AFightTheEnemySurvivesFreesTheBoardAfterOneSecondAndCountsNoWalk) {
  Run("hero weapon Sword 2");
  Run("deal 1 2 enemy Goblin 20");
  Run("tap 1 2");
  const Json state = State();
  // The sword's 2 come off the Goblin's 20, and the blow uses up the weapon.
  EXPECT_EQ(CardAt(state, 1, 2)["health"], 18);
  EXPECT_EQ(state["hero"]["weapon"], nullptr) << "worn down to nothing";
  EXPECT_NEAR(SecondsUntilFree(), 1.0 - 1.0 / 60, 1.0 / 60 + 1e-9);
  EXPECT_EQ(State()["hero"]["pos"], Json::array({1, 1})) << "the hero stays";
  EXPECT_EQ(State()["couldDownHability"], 10);
}

TEST_F(WholeGameTest, ABeatenEnemyTurnsIntoCoinsInTheMiddleOfItsFlip) {
  Run("hero weapon Sword 9");
  Run("deal 1 2 enemy Goblin 4");
  Run("tap 1 2");
  EXPECT_EQ(CardAt(State(), 1, 2)["kind"], "Enemy");
  // With the tap's own frame this is frame 28, and the next wait leads to frame 34. The card must
  // change between the two, about half a second after the tap.
  Run("wait 0.45");
  EXPECT_EQ(CardAt(State(), 1, 2)["kind"], "Enemy") << "still turning";
  Run("wait 0.1");
  const Json loot = CardAt(State(), 1, 2);
  EXPECT_EQ(loot["kind"], "Item");
  EXPECT_EQ(loot["name"], "Coin");
  EXPECT_GE(loot["value"].get<int>(), 4 + 1) << "coins for the enemy's maximum health, plus 1 to 8";
  EXPECT_LE(loot["value"].get<int>(), 4 + 8);
  EXPECT_LE(SecondsUntilFree(), 0.1 + 1.0 / 60);
}

TEST_F(WholeGameTest, AChestTakesOneHitOpensAndLeavesLoot) {
  Run("hero weapon Sword 5");
  Run("deal 1 2 enemy Chest 1");
  Run("tap 1 2");
  Json state = State();
  EXPECT_EQ(state["log"], Json::array({"Chest fight"}));
  EXPECT_EQ(state["hero"]["damage"], 5) << "no weapon wears on a chest";
  Run("wait 0.55");
  EXPECT_EQ(CardAt(State(), 1, 2)["kind"], "Enemy") << "opened, but the loot comes mid-flip";
  Run("wait 0.6");
  state = State();
  // The check asks just that the enemy is gone, without fixing what the chest leaves behind.
  EXPECT_NE(CardAt(state, 1, 2)["kind"], "Enemy");
  EXPECT_LE(SecondsUntilFree(), 0.2);
}

TEST_F(WholeGameTest, TheWeaponChoiceHoldsTheBoardUntilAnswered) {
  Run("hero weapon Sword 3");
  Run("deal 1 2 weapon Axe 7");
  Run("tap 1 2");
  // Two seconds outlast both the walk and the fight timed above, so a board still busy is held by
  // the open panel.
  Run("wait 2");
  Json state = State();
  EXPECT_TRUE(state["busy"].get<bool>());
  EXPECT_EQ(state["panels"], Json::array({"panelChooseWeapon"}));
  Run("press GrabWeapon");
  state = State();
  EXPECT_EQ(state["hero"]["weapon"], "Axe");
  EXPECT_EQ(state["hero"]["damage"], 7);
  EXPECT_EQ(state["panels"], Json::array());
  // The answer sets off the walk, whose 0.25 s and 0.4 s fit into this wait.
  Run("wait 0.7");
  EXPECT_EQ(State()["hero"]["pos"], Json::array({1, 2}));
  EXPECT_FALSE(State()["busy"].get<bool>());
}

// A chest that survives its hit lets the board go after 1 s while its loot is still 0.2 s
// away; the weapon choice begun in between is not let go by that loot.
TEST_F(WholeGameTest, AChestsLateLootLeavesTheWeaponChoiceAsking) {
  Run("hero weapon Sword 3");
  Run("deal 1 2 enemy Chest 20");
  Run("deal 0 1 weapon Axe 7");
  Run("deal 1 0 empty");
  Run("tap 1 2");
  EXPECT_NEAR(SecondsUntilFree(), 1.0 - 1.0 / 60, 1.0 / 60 + 1e-9);
  Run("tap 0 1");
  Run("wait 0.5");
  Json state = State();
  EXPECT_NE(CardAt(state, 1, 2)["kind"], "Enemy") << "the chest's loot has come";
  EXPECT_TRUE(state["busy"].get<bool>());
  EXPECT_EQ(state["panels"], Json::array({"panelChooseWeapon"}));
  KeyThenTap("left", 1, 0);
  EXPECT_EQ(State()["hero"]["pos"], Json::array({1, 1})) << "the board waits for the answer";
  Run("press GrabWeapon");
  EXPECT_NEAR(SecondsUntilFree(), 0.65, 1.0 / 60 + 1e-9);
  state = State();
  EXPECT_EQ(state["hero"]["pos"], Json::array({0, 1}));
  EXPECT_EQ(state["hero"]["weapon"], "Axe");
  Run("deal 0 0 empty");
  Run("tap 0 0");
  Run("wait 0.7");
  EXPECT_EQ(State()["hero"]["pos"], Json::array({0, 0})) << "answered and walked, a touch works";
}

// Whatever lowers the busy flag while the weapon choice asks, the board under the panel takes
// neither a touch nor a key until the choice is answered and the hero has walked in.
TEST_F(WholeGameTest, TheWeaponChoiceTakesNoBoardInputEvenWithTheFlagDown) {
  Run("hero weapon Sword 3");
  Run("deal 1 2 weapon Axe 7");
  Run("deal 1 0 empty");
  Run("tap 1 2");
  Run("wait 0.1");
  MapManager::_busy = false;
  KeyThenTap("left", 1, 0);
  Json state = State();
  EXPECT_EQ(state["hero"]["pos"], Json::array({1, 1}));
  EXPECT_EQ(state["panels"], Json::array({"panelChooseWeapon"}));
  Run("press NoGrabbingWeapon");
  Run("wait 0.3");
  Run("key left");
  Run("wait 0.7");
  EXPECT_EQ(State()["hero"]["pos"], Json::array({1, 2})) << "no key while the hero walks";
  Run("deal 1 1 empty");
  Run("key left");
  Run("wait 0.7");
  EXPECT_EQ(State()["hero"]["pos"], Json::array({1, 1})) << "the walk over, a key works";
}

// The ability lowers the flag 1.5 s after its use if the board was held then; a walk begun
// on the free board before that second is not cut short by it.
TEST_F(WholeGameTest, TheAbilitysWaitLeavesALaterWalkHeld) {
  MapManager& manager = MapManager::Instance();
  manager.couldDownHability = 0;
  manager.habilityButton->SetInteractable(true);
  Run("press habilityButton");
  Run("press useAbility");
  Run("wait 1.3");
  ASSERT_FALSE(State()["busy"].get<bool>());
  Run("deal 1 2 empty");
  Run("tap 1 2");
  Run("wait 0.3");
  Json state = State();
  EXPECT_TRUE(state["busy"].get<bool>()) << "the ability's second has passed, the walk runs on";
  EXPECT_EQ(state["hero"]["pos"], Json::array({1, 2}));
  Run("deal 0 2 empty");
  KeyThenTap("up", 0, 2);
  state = State();
  EXPECT_FALSE(state["busy"].get<bool>());
  EXPECT_EQ(state["hero"]["pos"], Json::array({1, 2})) << "no second walk";
  EXPECT_EQ(state["cards"].size(), 9u);
  Run("tap 0 2");
  Run("wait 0.7");
  EXPECT_EQ(State()["hero"]["pos"], Json::array({0, 2})) << "the walk over, a touch works";
}

TEST_F(WholeGameTest, DeathBanksTheRunsCoinsAndOpensTheGameOverScreen) {
  Run("runcoins 30");
  Run("hero weapon Sword 0");
  Run("hero health 2");
  Run("deal 1 2 enemy Goblin 6");
  // Read before the fatal tap, so the sums below hold whatever the profile starts with.
  const int coinsBefore = State()["profile"]["coins"].get<int>();
  Run("tap 1 2");
  Json state = State();
  EXPECT_EQ(state["log"].front(), "Me muero");
  // The coins are in the profile right after the tap's frame, well before the GameOver scene
  // opens.
  EXPECT_EQ(state["profile"]["coins"], coinsBefore + 30);
  EXPECT_EQ(state["profile"]["coinsLastRound"], 30);
  Run("wait 1");
  EXPECT_EQ(State()["scene"], "Game") << "the cards shrink first";
  Run("wait 1");
  state = State();
  EXPECT_EQ(state["scene"], "GameOver");
  EXPECT_EQ(state["hero"], nullptr);
  // This reads the stored file, so coins that were added in memory alone would fail here.
  EXPECT_EQ(testing::StoredProfile(game.DataFile("userData.bin")).coins, coinsBefore + 30);
  Run("press DuplicateMoneyIfBonus");
  // The second press must add nothing: 30 banked and 30 as bonus make 60, where a repeated bonus
  // would make 90.
  Run("press DuplicateMoneyIfBonus");
  EXPECT_EQ(State()["profile"]["coins"], coinsBefore + 60) << "the bonus pays once";
  Run("press GoToMenu");
  Run("frames 1");
  EXPECT_EQ(State()["scene"], "Menu");
}

TEST_F(WholeGameTest, AnEnemySpecialHoldsTheBoard) {
  Run("deal 1 2 empty");
  MapManager::Instance().StartMonsterSkill();
  Run("tap 1 2");
  Run("wait 1");
  EXPECT_EQ(State()["hero"]["pos"], Json::array({1, 1}));
  EXPECT_TRUE(State()["monsterSkill"].get<bool>());
  MapManager::Instance().EndMonsterSkill();
  Run("tap 1 2");
  Run("wait 1");
  EXPECT_EQ(State()["hero"]["pos"], Json::array({1, 2}));
}

}  // namespace
}  // namespace torchward
