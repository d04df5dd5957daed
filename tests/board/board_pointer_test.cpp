// What the player's hands aim at and choose on the board: a press resting on a card, an arrow
// key held down and the mouse pointer resting on a card ask for a preview of that move; a press
// takes its card only when it lifts there, never after it has left it or when it began on a
// busy board. The previewer here is a stand-in that names the card it was asked about.
#include "board/board_pointer.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "board/board_scene.h"
#include "board/card.h"
#include "board/hero.h"
#include "board/map_manager.h"
#include "board/outcome_previewer.h"
#include "engine/input.h"
#include "support/game_fixture.h"

namespace torchward {
namespace {

using testing::BoardScene;
using testing::GameFixture;

// Stands in for the real forecast: it copies the target's place into the outcome, so a test can
// tell from the preview alone which card was asked about, whatever that card holds.
class NamingPreviewer final : public OutcomePreviewer {
 public:
  std::optional<MoveOutcome> PreviewMove(const Hero& hero, const Card& target) override {
    ++asked;
    MoveOutcome outcome;
    outcome.pos = target.MapPosition;
    outcome.healthAfter = hero.Health;
    return outcome;
  }
  // Counts the calls, so a test can show that previews really came through this object.
  int asked = 0;
};

class BoardPointerTest : public ::testing::Test {
 protected:
  BoardPointerTest() {
    // The constructor body runs after every member is built, and BoardScene has already run the
    // frame that deals the board, so the cards emptied below are dealt ones.
    manager.SetPreviewer(&previewer);
    // Nothing but empty cards around the hero: every move is a walk.
    for (const auto& [row, column] :
         {std::pair{0, 1}, std::pair{1, 0}, std::pair{1, 2}, std::pair{2, 1}, std::pair{0, 0}}) {
      board.Empty(row, column);
    }
  }
  // The members are destroyed in reverse order, so previewer goes before board and game. Without
  // this the manager would be left holding a pointer to a destroyed previewer.
  ~BoardPointerTest() override { manager.SetPreviewer(nullptr); }

  // The place of the card being previewed, or nullopt when the manager has no preview.
  std::optional<BoardPosition> Previewed() const {
    return manager.Preview() ? std::optional<BoardPosition>(manager.Preview()->pos) : std::nullopt;
  }
  // Rows go into x and columns into y. The places are whole numbers held as floats, so comparing
  // them exactly works.
  bool HeroAt(int row, int column) const {
    return manager.GetHero().MapPosition() ==
           BoardPosition{static_cast<float>(row), static_cast<float>(column)};
  }

  // The order of declaration matters: board is built from game, and the two references below are
  // taken from objects that must already exist.
  GameFixture game;
  BoardScene board{game};
  MapManager& manager = *board.manager;
  engine::Input& input = game.runtime.GetInput();
  NamingPreviewer previewer;
};

constexpr BoardPosition kRight{1, 2};

TEST_F(BoardPointerTest, APressRestingOnANeighbourPreviewsItAfterTheDelayAndLiftingTakesIt) {
  // Finger and mouse go through the same steps below, so both kinds of press are held to one
  // behaviour.
  const struct {
    const char* name;
    std::function<void()> down;
    std::function<void()> up;
  } presses[] = {
      {"a finger", [this] { input.TouchBegan(1, board.Point(1, 2)); },
       [this] { input.TouchEnded(1, board.Point(1, 2)); }},
      {"the mouse", [this] { input.PressMouse(board.Point(1, 2)); },
       [this] { input.ReleaseMouse(board.Point(1, 2)); }},
  };
  for (const auto& press : presses) {
    SCOPED_TRACE(press.name);
    // On the second pass (1,2) holds a new card: the walk back from (1,2) to (1,1) draws its
    // follower from (1,3), which is beyond the edge.
    board.Empty(1, 1);
    board.Empty(1, 2);
    press.down();
    // The two waits bracket the delay: the first ends 0.1 s short of it, the second about 0.05 s
    // past it.
    board.Wait(BoardPointer::kPreviewDelay - 0.1);
    EXPECT_EQ(Previewed(), std::nullopt) << "not yet";
    board.Wait(0.15);
    EXPECT_EQ(Previewed(), kRight);
    EXPECT_TRUE(HeroAt(1, 1)) << "a preview moves nothing";
    EXPECT_FALSE(MapManager::_busy);
    press.up();
    game.Frame();
    EXPECT_TRUE(MapManager::_busy) << "the lift on the card takes it";
    EXPECT_EQ(Previewed(), std::nullopt) << "the move is under way";
    board.Wait(0.7);
    EXPECT_TRUE(HeroAt(1, 2));
    // Back to the middle for the next press.
    board.Empty(1, 1);
    // Down and up before a single frame, so the key starts one walk and is not held afterwards.
    input.PressKey(engine::Key::kLeft);
    input.ReleaseKey(engine::Key::kLeft);
    game.Frame();
    board.Wait(0.7);
    ASSERT_TRUE(HeroAt(1, 1));
  }
}

TEST_F(BoardPointerTest, APressThatLeavesItsCardOrEndsElsewhereTakesNothing) {
  const struct {
    const char* name;
    std::function<void()> gesture;
  } cancelled[] = {
      {"a finger slides off and lifts on another card",
       [this] {
         input.TouchBegan(1, board.Point(1, 2));
         board.Wait(0.5);
         // (0,1) is itself a legal step from the middle, so the hero staying put shows that a
         // press does not pass to the card it slides onto.
         input.TouchMoved(1, board.Point(0, 1));
         board.Wait(0.1);
         EXPECT_EQ(Previewed(), std::nullopt) << "moving away drops the preview";
         input.TouchEnded(1, board.Point(0, 1));
       }},
      {"a finger slides off and back before it lifts",
       [this] {
         input.TouchBegan(1, board.Point(1, 2));
         game.Frame();
         // A frame runs between the moves so that the finger is seen away from its card before it
         // returns.
         input.TouchMoved(1, board.Point(2, 2));
         game.Frame();
         input.TouchMoved(1, board.Point(1, 2));
         board.Wait(0.5);
         EXPECT_EQ(Previewed(), std::nullopt) << "a press that left is given up";
         input.TouchEnded(1, board.Point(1, 2));
       }},
      {"the mouse is let go on another card",
       [this] {
         input.PressMouse(board.Point(1, 2));
         board.Wait(0.5);
         // No frame runs between the move and the release, so leaving the card and lifting are
         // first seen together.
         input.MoveMouse(board.Point(1, 0));
         input.ReleaseMouse(board.Point(1, 0));
       }},
      {"a finger that came down while the board was busy",
       [this] {
         // The flag is static and no walk is under way to clear it, so the gesture clears it
         // itself. The second wait shows that the press is not revived once the board is free.
         MapManager::_busy = true;
         input.TouchBegan(1, board.Point(1, 2));
         board.Wait(0.5);
         MapManager::_busy = false;
         board.Wait(0.5);
         EXPECT_EQ(Previewed(), std::nullopt);
         input.TouchEnded(1, board.Point(1, 2));
       }},
  };
  for (const auto& gesture : cancelled) {
    SCOPED_TRACE(gesture.name);
    gesture.gesture();
    // Long enough for a walk started by mistake to finish, as the other tests allow 0.7 s for one.
    // The gestures share one board, so each has to leave the hero in the middle for the next.
    board.Wait(1);
    EXPECT_TRUE(HeroAt(1, 1));
    EXPECT_FALSE(MapManager::_busy);
  }
}

TEST_F(BoardPointerTest, TheRestingMousePointerPreviewsNeighboursOnlyAndNeverMoves) {
  input.MoveMouse(board.Point(0, 1));
  board.Wait(BoardPointer::kPreviewDelay + 0.05);
  EXPECT_EQ(Previewed(), (BoardPosition{0, 1}));
  input.MoveMouse(board.Point(0, 0));
  board.Wait(1);
  EXPECT_EQ(Previewed(), std::nullopt) << "a corner is no neighbour";
  input.MoveMouse(board.Point(1, 1));
  board.Wait(1);
  EXPECT_EQ(Previewed(), std::nullopt) << "nor is the hero's own card";
  input.MoveMouse(board.Point(2, 1));
  // After 0.1 s nothing may show, and after 0.4 s in all the preview must, so this test needs a
  // delay between those two.
  board.Wait(0.1);
  EXPECT_EQ(Previewed(), std::nullopt) << "the pointer has to rest first";
  board.Wait(0.3);
  EXPECT_EQ(Previewed(), (BoardPosition{2, 1}));
  MapManager::_busy = true;
  game.Frame();
  EXPECT_EQ(Previewed(), std::nullopt) << "no preview while the board is busy";
  MapManager::_busy = false;
  // One frame is far shorter than the delay, so the preview returns in time only if the busy spell
  // hid it without starting the rest over.
  game.Frame();
  EXPECT_EQ(Previewed(), (BoardPosition{2, 1}));
  EXPECT_TRUE(HeroAt(1, 1));
}

// An arrow key still walks the moment it goes down; held on, it shows what the next step that
// way would do once the board is free again, until it is let go.
TEST_F(BoardPointerTest, AHeldArrowKeyWalksAtOnceThenPreviewsTheNextStepThatWay) {
  board.Empty(1, 2);
  input.PressKey(engine::Key::kUp);
  game.Frame();
  EXPECT_TRUE(MapManager::_busy) << "the walk starts on the key going down";
  board.Wait(0.7);
  ASSERT_TRUE(HeroAt(0, 1));
  EXPECT_EQ(Previewed(), std::nullopt) << "nothing lies above the top row";
  input.ReleaseKey(engine::Key::kUp);
  // Each step's target is emptied just before the key goes down, because the walks shift cards and
  // deal new ones, and only an empty card makes the move a plain walk.
  board.Empty(0, 2);
  input.PressKey(engine::Key::kRight);
  game.Frame();
  board.Wait(0.7);
  ASSERT_TRUE(HeroAt(0, 2));
  input.ReleaseKey(engine::Key::kRight);
  board.Empty(1, 2);
  input.PressKey(engine::Key::kDown);
  game.Frame();
  board.Wait(0.7);
  ASSERT_TRUE(HeroAt(1, 2));
  // The key has stayed down since the walk began. (2,2) was never emptied, which does not matter
  // as it is only previewed.
  board.Wait(BoardPointer::kPreviewDelay);
  EXPECT_EQ(Previewed(), (BoardPosition{2, 2})) << "the card below, the next step down";
  EXPECT_TRUE(HeroAt(1, 2)) << "holding on walks no further";
  input.ReleaseKey(engine::Key::kDown);
  game.Frame();
  EXPECT_EQ(Previewed(), std::nullopt);
}

TEST_F(BoardPointerTest, APressWinsOverTheRestingPointerAndBothWinOverNothing) {
  input.MoveMouse(board.Point(0, 1));
  // Pointer and finger rest equally long on different neighbours, so both could ask for a preview,
  // and the place reported tells which one won.
  input.TouchBegan(1, board.Point(1, 0));
  board.Wait(0.5);
  EXPECT_EQ(Previewed(), (BoardPosition{1, 0}));
  input.TouchEnded(1, board.Point(1, 0));
  game.Frame();
  board.Wait(0.7);
  EXPECT_TRUE(HeroAt(1, 0));
  EXPECT_GT(previewer.asked, 0);
}

}  // namespace
}  // namespace torchward
