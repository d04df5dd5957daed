// The run screen as the game builds it: its named controls and panels, the board and the
// ability button apart, the tutorial holding the board until its last sentence with its box
// clear of what it speaks of and its lesson dealt beside the hero, and a walk into a coin heap
// with the keys.
#include "screens/run/game_scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/card.h"
#include "board/card_repository.h"
#include "board/enemy.h"
#include "board/item.h"
#include "board/map_manager.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/click_dispatch.h"
#include "profile/coin_manager.h"
#include "profile/user_settings_repository.h"
#include "support/game_fixture.h"
#include "support/node_rects.h"

namespace torchward {
namespace {

using testing::GameFixture;

// Loads the whole run screen and plays it through its buttons, keys and mouse, then checks the
// board, the hero, the profile and the layout. Open comes first in each test: it stores whether
// the tutorial is done and loads the scene, which decides whether the dialogue box holds the board
// through the shared busy flag. Board slots are written as row and column from 0, so {1, 2} is the
// right end of the middle row. Moves take time, so tests wait some frames before they look at the
// result.
class GameSceneTest : public ::testing::Test {
 protected:
  void Open(bool tutorialDone) {
    // Stored before the scene loads, because the scene shows or hides the tutorial by it.
    UserSettingsRepository::Instance().UserData.tutorialDone = tutorialDone;
    UserSettingsRepository::Instance().Save();
    game.runtime.Scenes().Register("Game", BuildGameScene);
    game.runtime.Scenes().LoadScene("Game");
    game.Frame();
    game.Frame();
  }
  // Searches from the root and finds hidden nodes too, which the checks on closed panels need.
  // Scene::FindByName passes over hidden ones.
  engine::Node* Find(const char* name) { return game.runtime.ActiveScene().Root().FindChild(name); }
  void Press(const char* name) {
    engine::Node* node = Find(name);
    ASSERT_NE(node, nullptr) << name;
    node->GetComponent<engine::Button>()->Click();
    game.Frame();
  }
  void Key(engine::Key key) {
    // The key stays down for one whole frame so that the game can see it, and is let go
    // afterwards.
    game.runtime.GetInput().PressKey(key);
    game.Frame();
    game.runtime.GetInput().ReleaseKey(key);
  }
  // Adding a half rounds to the nearest frame, so 0.7 seconds gives 42 frames even if the product
  // falls just under 42.
  void Wait(double seconds) { game.runtime.StepFrames(static_cast<int>(seconds * 60 + 0.5)); }

  GameFixture game;
};

TEST_F(GameSceneTest, TheRunScreenCarriesItsNamedControlsAndHidesItsPanels) {
  Open(true);
  for (const char* name : {"habilityButton", "couldDownText", "panelAbility", "textSkill",
                           "useAbility", "buttonVideo", "panelChooseWeapon", "GrabWeapon",
                           "NoGrabbingWeapon", "weaponImage1", "weaponDamage2", "RunCoins"}) {
    EXPECT_NE(Find(name), nullptr) << name;
  }
  EXPECT_FALSE(Find("panelAbility")->ActiveInHierarchy());
  EXPECT_FALSE(Find("panelChooseWeapon")->ActiveInHierarchy());
  EXPECT_FALSE(Find("Tutorial")->ActiveInHierarchy()) << "the tutorial is done";
  // Three rows of three slots, all filled.
  EXPECT_EQ(CardRepository::Instance().GetCards().size(), 9u);
  EXPECT_FALSE(MapManager::_busy);
}

TEST_F(GameSceneTest, TheTutorialHoldsTheBoardUntilItsLastSentence) {
  Open(false);
  ASSERT_TRUE(Find("Tutorial")->ActiveInHierarchy());
  EXPECT_TRUE(MapManager::_busy);
  // The limit stops the test from looping forever if the box never closes. A sentence needs at
  // most two presses, one to show it whole and one to move on, so a dialogue of seven sentences
  // ends within 14.
  for (int press = 0; press < 20 && Find("Tutorial")->ActiveInHierarchy(); ++press) {
    Press("DisplayNextSentence");
  }
  EXPECT_FALSE(Find("Tutorial")->ActiveInHierarchy());
  EXPECT_FALSE(MapManager::_busy);
  EXPECT_TRUE(UserSettingsRepository::Instance().UserData.tutorialDone);
}

// Which cards are where, by their board slot.
std::string Holding(BoardPosition at) {
  const Card* card = CardRepository::Instance().GetCardAtPoint(at);
  if (card == nullptr) {
    // A text instead of a null pointer, so an empty slot fails the comparison with a readable
    // message.
    return "(no card)";
  }
  switch (card->GetEntity()) {
    // Weapons are reported by kind alone, since the lesson asks for some weapon and not a certain
    // one. Items and enemies give their names.
    case ActiveEntity::Weapon:
      return "weapon";
    case ActiveEntity::Item:
      return card->GetItem()->Name;
    case ActiveEntity::Enemy:
      return card->GetEnemy()->Name;
    default:
      return "other";
  }
}

TEST_F(GameSceneTest, TheFirstRunDealsAWeaponAPotionAndAChestBesideTheHero) {
  for (const std::uint64_t seed : {1u, 2u, 3u, 17u}) {
    SCOPED_TRACE(seed);
    // Seeded before the scene loads, because the cards are dealt then. The three lesson cards must
    // be the same for every seed.
    game.runtime.GetRandom().Seed(seed);
    Open(false);
    EXPECT_EQ(Holding({1, 0}), "weapon");
    EXPECT_EQ(Holding({1, 2}), "Small Potion");
    EXPECT_EQ(Holding({2, 1}), "Chest");
    EXPECT_EQ(CardRepository::Instance().GetCards().size(), 9u);
  }
}

TEST_F(GameSceneTest, TheBottomRowTheAbilityButtonAndTheTutorialBoxLeaveEachOtherInSight) {
  Open(false);
  Wait(1);  // the box has slid in
  engine::Node& box = *game.runtime.ActiveScene().FindByName("DialogueBox");
  engine::Node& ability = *Find("habilityButton");
  const testing::ScreenRect abilityFrame = testing::RectOf(*Find("AbilityFrame"));
  EXPECT_TRUE(testing::Overlap(testing::RectOf(box), abilityFrame).Empty())
      << "the box covers the ability button";
  // Bottom grows downwards, so the frame must reach at least as low as the button it surrounds.
  EXPECT_GE(abilityFrame.Bottom(), testing::RectOf(ability).Bottom());
  EXPECT_LE(abilityFrame.Bottom(), 480) << "the button ends on screen";
  for (Card* card : CardRepository::Instance().GetCards()) {
    SCOPED_TRACE(card->GetNode().Name());
    const testing::ScreenRect rect = testing::RectOf(card->GetNode());
    EXPECT_TRUE(testing::Overlap(rect, abilityFrame).Empty()) << "the card hides the button";
    // Row 0 is left out: the box may lie over the top row, but not over the hero's row or the one
    // below.
    if (card->MapPosition.x >= 1) {
      EXPECT_TRUE(testing::Overlap(rect, testing::RectOf(box)).Empty())
          << "the box covers a card of the hero's row or the bottom row";
    }
  }
}

TEST_F(GameSceneTest, TheAbilityButtonTakesATapOnEveryPartOfIt) {
  Open(true);
  engine::Node& ability = *Find("habilityButton");
  const testing::ScreenRect button = testing::RectOf(ability);
  // The centre and two opposite corners, each two units inside the edge, so that anything lying
  // over part of the button is noticed.
  for (const engine::Vec2 point : {button.centre, engine::Vec2{button.Left() + 2, button.Top() + 2},
                                   engine::Vec2{button.Right() - 2, button.Bottom() - 2}}) {
    EXPECT_EQ(engine::FindClickedButton(game.runtime.ActiveScene(), point),
              ability.GetComponent<engine::Button>())
        << "a tap at (" << point.x << ", " << point.y << ") reaches the ability button";
  }
}

TEST_F(GameSceneTest, TheKeysWalkTheHeroIntoACoinHeap) {
  Open(true);
  Card& right = *CardRepository::Instance().GetCardAtPoint({1, 2});
  // Whatever was dealt here is cleared first, so the walk meets the coins and nothing else.
  right.ResetCard();
  auto coins = std::make_unique<Item>();
  // The first argument is the heap's worth, which the run's coins must show after the walk. The
  // item is given its card here, before the card takes ownership of it.
  coins->Init(7, "Coin", "Coin", "Sprites/Items/coin", right);
  right.Init(std::move(coins));
  Key(engine::Key::kRight);
  Wait(0.7);
  EXPECT_EQ(MapManager::Instance().GetHero().MapPosition(), (BoardPosition{1, 2}));
  EXPECT_EQ(CoinManager::Instance().Coins, 7);
  EXPECT_FALSE(MapManager::_busy);
}

TEST_F(GameSceneTest, AMouseClickOnANeighbourWalksThere) {
  Open(true);
  Card& right = *CardRepository::Instance().GetCardAtPoint({1, 2});
  right.ResetCard();
  game.runtime.GetInput().MoveMouse({440, 510});
  // Press and release both arrive before the next frame, so a click that begins and ends between
  // two frames must still count.
  game.runtime.GetInput().PressMouse({440, 510});
  game.runtime.GetInput().ReleaseMouse({440, 510});
  game.Frame();
  Wait(0.7);
  EXPECT_EQ(MapManager::Instance().GetHero().MapPosition(), (BoardPosition{1, 2}));
}

}  // namespace
}  // namespace torchward
