// The turn controller on a real board at the fixed frame step: which input picks which card,
// the walk's timings, the busy flag and the ability cooldown.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "board/board_scene.h"
#include "board/card.h"
#include "board/card_repository.h"
#include "board/map_manager.h"
#include "board/tier_engine.h"
#include "engine/input.h"
#include "engine/node.h"
#include "support/game_fixture.h"

namespace torchward {
namespace {

using testing::BoardScene;
using testing::GameFixture;

// Asks the hero itself, not the registry, so it works while cards are leaving or entering the
// board.
bool HeroAt(MapManager& manager, int row, int column) {
  return manager.GetHero().MapPosition() ==
         BoardPosition{static_cast<float>(row), static_cast<float>(column)};
}

// The order of the members matters: the board is built in the fixture's scene, and the manager
// exists only once the board does.
class TurnControllerTest : public ::testing::Test {
 protected:
  GameFixture game;
  BoardScene board{game};
  MapManager& manager = *board.manager;
};

TEST_F(TurnControllerTest, SetUpDealsTheBoardWithTheHeroInTheMiddle) {
  EXPECT_FALSE(MapManager::_busy) << "the tutorial is done";
  EXPECT_EQ(CardRepository::Instance().GetCards().size(), 9u);
  Card& hero = board.At(1, 1);
  EXPECT_EQ(hero.GetEntity(), ActiveEntity::Hero);
  EXPECT_EQ(manager.GetHero().Name, "Knight");
  EXPECT_EQ(hero.Health, manager.GetHero().Health);
  EXPECT_TRUE(hero.HeroBorderShown());
  for (Card* card : CardRepository::Instance().GetCards()) {
    EXPECT_NE(card->GetEntity(), ActiveEntity::None) << "every card is dealt";
  }
  EXPECT_EQ(manager.couldDownHability, MapManager::COULDOWNABILITY);
  EXPECT_EQ(manager.couldDownAd, 1);
}

TEST_F(TurnControllerTest, AWalkVanishesTheTargetSlidesTheLineAndRefillsTheFarEnd) {
  // Emptied so that the move is a plain walk, whatever the deal put there.
  board.Empty(1, 2);
  // Taken before the tap, because afterwards the card can no longer be found by its place.
  const engine::WeakRef<Card> target = engine::MakeRef(board.At(1, 2));
  Card& behind = board.At(1, 0);
  board.Tap(1, 2);
  EXPECT_TRUE(MapManager::_busy);
  EXPECT_EQ(CardRepository::Instance().GetCardAtPoint({1, 2}), nullptr) << "left the registry";
  // The tap has used up only two frames, far less than the wait.
  EXPECT_TRUE(HeroAt(manager, 1, 1)) << "the hero waits 0.25 s";
  board.Wait(0.25);
  EXPECT_TRUE(HeroAt(manager, 1, 2));
  EXPECT_EQ(behind.MapPosition, (BoardPosition{1, 1})) << "the card behind follows";
  // The hero moved right, so the card from (1,0) took the middle and the gap opened at the far
  // left.
  Card& fresh = board.At(1, 0);
  EXPECT_EQ(CardRepository::Instance().GetCards().back(), &fresh) << "the new card is last";
  EXPECT_NE(fresh.GetEntity(), ActiveEntity::None) << "dealt at once";
  EXPECT_EQ(CardRepository::Instance().GetCards().size(), 9u);
  EXPECT_EQ(target.Get(), nullptr) << "vanished after 0.2 s";
  EXPECT_TRUE(MapManager::_busy);
  board.Wait(0.4);
  EXPECT_FALSE(MapManager::_busy) << "input returns 0.4 s after the slide starts";
  // A finished walk takes one off the cooldown, here from 10 to 9, and the label follows.
  EXPECT_EQ(manager.couldDownHability, MapManager::COULDOWNABILITY - 1);
  EXPECT_EQ(manager.couldDownText->Text(), "9");
}

TEST_F(TurnControllerTest, ArrowKeysPickTheNeighbourAndUpWinsOverRight) {
  board.Empty(0, 1);
  board.Empty(1, 2);
  // Pressed without stepping a frame, so the next call puts both keys into the same frame.
  game.runtime.GetInput().PressKey(engine::Key::kRight);
  board.Key(engine::Key::kUp);
  // A walk takes 0.25 s before the slide and 0.4 s after it starts, 0.65 s in all; 0.7 s leaves a
  // small margin.
  board.Wait(0.7);
  EXPECT_TRUE(HeroAt(manager, 0, 1));
  board.Empty(0, 2);
  board.Key(engine::Key::kRight);
  board.Wait(0.7);
  EXPECT_TRUE(HeroAt(manager, 0, 2));
  board.Key(engine::Key::kUp);  // beyond the edge
  EXPECT_FALSE(MapManager::_busy);
  EXPECT_TRUE(HeroAt(manager, 0, 2));
}

TEST_F(TurnControllerTest, ATouchDecidesOverAKeyInTheSameFrame) {
  board.Empty(1, 0);
  board.Empty(1, 2);
  // The key waits for the tap's first frame, where the controller sees both inputs pointing to
  // opposite sides.
  game.runtime.GetInput().PressKey(engine::Key::kRight);
  board.Tap(1, 0);
  board.Wait(0.7);
  EXPECT_TRUE(HeroAt(manager, 1, 0));
}

TEST_F(TurnControllerTest, CardsThatAreNotNeighboursOrABusyBoardTakeNothing) {
  for (const auto& [row, column] : {std::pair{0, 0}, std::pair{2, 2}, std::pair{1, 1}}) {
    board.Empty(row, column);
    board.Tap(row, column);
    EXPECT_FALSE(MapManager::_busy);
    EXPECT_TRUE(HeroAt(manager, 1, 1));
  }
  board.Empty(1, 2);
  MapManager::_busy = true;
  board.Tap(1, 2);
  board.Key(engine::Key::kRight);
  board.Wait(1);
  EXPECT_TRUE(HeroAt(manager, 1, 1));
  MapManager::_busy = false;
  manager.StartMonsterSkill();
  board.Tap(1, 2);
  board.Wait(1);
  EXPECT_TRUE(HeroAt(manager, 1, 1)) << "an enemy special holds the board too";
}

// A finger resting on a card is a press that has not chosen yet: it takes no turn while it
// rests, even once the board is free under it, and takes its card when it lifts there.
TEST_F(TurnControllerTest, ARestingFingerTakesItsCardOnlyWhenItLifts) {
  board.Empty(1, 2);
  engine::Input& input = game.runtime.GetInput();
  input.TouchBegan(1, board.Point(1, 2));
  board.Wait(1);
  EXPECT_TRUE(HeroAt(manager, 1, 1));
  EXPECT_FALSE(MapManager::_busy);
  input.TouchEnded(1, board.Point(1, 2));
  game.Frame();
  EXPECT_TRUE(MapManager::_busy) << "the lift chose the card";
  board.Wait(0.7);
  EXPECT_TRUE(HeroAt(manager, 1, 2));
}

TEST_F(TurnControllerTest, TenWalksMakeTheAbilityReadyAndHideTheCountdown) {
  // Right and back again: (1,1) -> (1,2) -> (1,1) ...
  for (int walk = 0; walk < 10; ++walk) {
    const bool right = walk % 2 == 0;
    EXPECT_FALSE(manager.habilityButton->Interactable());
    // Even walks go right to column 2 and odd ones back to column 1. The target is emptied each
    // time, because the previous walk slid a dealt card into it.
    board.Empty(1, right ? 2 : 1);
    board.Key(right ? engine::Key::kRight : engine::Key::kLeft);
    board.Wait(0.7);
    // Counts 9, 8 and so on down to 0 after the tenth walk; the button is checked at the start of
    // each round and must stay locked until then.
    EXPECT_EQ(manager.couldDownHability, 9 - walk);
  }
  EXPECT_TRUE(manager.habilityButton->Interactable());
  EXPECT_FALSE(manager.couldDownText->GetNode().ActiveSelf());
}

// A timer that lowers the flag fires in the middle of a walk: one started on the free board
// before the walk (an ability's wait), or one started as the walk began (an ability used on
// the way). Either way the walk keeps the board until it has refilled it.
TEST_F(TurnControllerTest, NoTimerLetsGoOfAWalkHalfway) {
  for (const bool timerFirst : {true, false}) {
    SCOPED_TRACE(timerFirst ? "timer before the walk" : "timer as the walk began");
    const BoardPosition from = manager.GetHero().MapPosition();
    const int column = from.y == 1 ? 2 : 1;
    board.Empty(1, column);
    if (timerFirst) {
      manager.CouldDownBusy(0.5f);
      board.Tap(1, column);
    } else {
      board.Tap(1, column);
      manager.CouldDownBusy(0.5f);
    }
    board.Wait(0.55);
    EXPECT_TRUE(MapManager::_busy) << "the walk still runs";
    EXPECT_EQ(CardRepository::Instance().GetCards().size(), 9u);
    board.Wait(0.15);
    EXPECT_FALSE(MapManager::_busy) << "the walk's own end lets go";
    EXPECT_TRUE(HeroAt(manager, 1, column));
  }
}

// The flag lowered while the hero is still on its way (a timer of the same turn can do that):
// neither a touch nor a key starts a second walk until the first has ended.
TEST_F(TurnControllerTest, NoInputIsTakenWhileTheHeroWalksEvenWithTheFlagDown) {
  board.Empty(1, 2);
  board.Tap(1, 2);
  board.Wait(0.3);
  ASSERT_TRUE(HeroAt(manager, 1, 2));
  ASSERT_TRUE(MapManager::_busy) << "on the way";
  MapManager::_busy = false;
  board.Empty(0, 2);
  board.Tap(0, 2);
  board.Key(engine::Key::kUp);
  board.Wait(0.4);
  EXPECT_TRUE(HeroAt(manager, 1, 2)) << "no second walk";
  EXPECT_EQ(CardRepository::Instance().GetCards().size(), 9u);
  board.Tap(0, 2);
  board.Wait(0.7);
  EXPECT_TRUE(HeroAt(manager, 0, 2)) << "the walk over, a touch works";
}

// A shown panel asks the player something; the board under it takes neither touch nor key,
// even with the busy flag down, and takes them again once the panel is hidden.
TEST_F(TurnControllerTest, NoInputIsTakenWhileAPanelIsShown) {
  engine::Node& panel = game.runtime.ActiveScene().CreateNode("panelChooseWeapon");
  panel.SetTag("Panel");
  const struct {
    const char* input;
    std::function<void()> send;
  } inputs[] = {{"a touch", [this] { board.Tap(1, 2); }},
                {"a key", [this] { board.Key(engine::Key::kRight); }}};
  for (const auto& input : inputs) {
    board.Empty(1, 2);
    panel.SetActive(true);
    input.send();
    board.Wait(0.7);
    EXPECT_TRUE(HeroAt(manager, 1, 1)) << input.input << " under the panel";
    EXPECT_FALSE(MapManager::_busy) << input.input;
    panel.SetActive(false);
    input.send();
    board.Wait(0.7);
    EXPECT_TRUE(HeroAt(manager, 1, 2)) << input.input << " once the panel is hidden";
    board.Empty(1, 1);
    board.Key(engine::Key::kLeft);
    board.Wait(0.7);
    ASSERT_TRUE(HeroAt(manager, 1, 1));
  }
}

TEST(TurnControllerTutorial, NoInputIsTakenUntilTheTutorialLowersTheFlag) {
  GameFixture game;
  // Built here and not in the shared fixture, because the tutorial setting must be known before
  // the set-up frame.
  BoardScene board{game, /*tutorialDone=*/false};
  EXPECT_TRUE(MapManager::_busy);
  board.Empty(1, 2);
  // This tap is dropped, not stored: after the flag is lowered, a second tap is made to move the
  // hero.
  board.Tap(1, 2);
  board.Wait(1);
  EXPECT_TRUE(board.manager->GetHero().MapPosition() == (BoardPosition{1, 1}));
  MapManager::_busy = false;
  board.Tap(1, 2);
  board.Wait(1);
  EXPECT_TRUE(board.manager->GetHero().MapPosition() == (BoardPosition{1, 2}));
}

}  // namespace
}  // namespace torchward
