/*
 * Moves a long list behind a fixed window and checks where its top edge lands after set positions,
 * drags, wheel turns and changes of size. ListFixture builds the window and list and turns world
 * points into screen points for the input. Y grows downwards, so scrolling down the list moves the
 * content to smaller y. The normalised position is 1 minus the distance scrolled over the content
 * height less the window height, so 1 is the top and 0 the bottom.
 */
#include "engine/ui/scroll_view.h"

#include <gtest/gtest.h>

#include "engine/engine_test_support.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace torchward::engine {
namespace {

using testing::SceneFixture;

// A 400 x 300 window at the centre over a 900-unit list: 600 units to scroll.
struct ListFixture : SceneFixture {
  ListFixture() {
    viewNode.SetSize({400, 300});
    viewNode.AddComponent<Image>();
    content.SetSize({400, 900});
    Frames(1);
  }

  Vec2 Screen(Vec2 world) { return runtime.GetCamera().WorldToScreen(world); }
  // The content's top edge, in the view's units; -150 is the window's top.
  float ContentTop() const { return content.LocalPosition().y - content.Size().y / 2; }
  // Each phase of the touch gets its own frame, so the view sees the finger land, move and lift
  // separately. The whole distance is covered in one move.
  void Drag(Vec2 from, Vec2 to) {
    runtime.GetInput().TouchBegan(1, Screen(from));
    Frames(1);
    runtime.GetInput().TouchMoved(1, Screen(to));
    Frames(1);
    runtime.GetInput().TouchEnded(1, Screen(to));
    Frames(1);
  }

  // The order of these three matters, as each is initialised from the one before it. ContentNode
  // gives the child node that the constructor then sizes.
  Node& viewNode = scene().CreateNode("scrollRect");
  ScrollView& view = viewNode.AddComponent<ScrollView>();
  Node& content = view.ContentNode();
};

TEST(ScrollView, NormalisedPositionMapsTopToOneAndBottomToZero) {
  ListFixture f;
  EXPECT_FLOAT_EQ(f.view.VerticalNormalizedPosition(), 1);
  EXPECT_FLOAT_EQ(f.ContentTop(), -150) << "the list starts at its top";

  f.view.SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(f.ContentTop(), -750);
  EXPECT_FLOAT_EQ(f.content.LocalPosition().y + 450, 150) << "its bottom meets the window's";
  // A quarter up from the bottom is 450 of the 600 units scrolled, so the top edge lies at -150 -
  // 450 = -600.
  f.view.SetVerticalNormalizedPosition(0.25f);
  EXPECT_FLOAT_EQ(f.ContentTop(), -600);
  EXPECT_FLOAT_EQ(f.view.VerticalNormalizedPosition(), 0.25f);
  f.Frames(3);
  EXPECT_FLOAT_EQ(f.view.VerticalNormalizedPosition(), 0.25f) << "frames alone move nothing";

  // Values outside 0 to 1 are held at the nearer end instead of moving the list past it.
  f.view.SetVerticalNormalizedPosition(1.5f);
  EXPECT_FLOAT_EQ(f.view.VerticalNormalizedPosition(), 1);
  EXPECT_FLOAT_EQ(f.ContentTop(), -150);
  f.view.SetVerticalNormalizedPosition(-2);
  EXPECT_FLOAT_EQ(f.view.VerticalNormalizedPosition(), 0);
  EXPECT_FLOAT_EQ(f.ContentTop(), -750);
}

TEST(ScrollView, ContentKeepsItsSidewaysPlace) {
  ListFixture f;
  // Scrolling may change y only; a sideways offset set by others has to survive it.
  f.content.SetLocalPosition({25, 0, 0});
  f.view.SetVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(f.content.LocalPosition().x, 25);
}

TEST(ScrollView, AFingerDragsTheContentUntilAnEnd) {
  ListFixture f;
  f.Drag({0, 50}, {0, -50});  // up by 100: the list follows the finger
  EXPECT_FLOAT_EQ(f.ContentTop(), -250);
  EXPECT_FLOAT_EQ(f.view.VerticalNormalizedPosition(), 1 - 100.0f / 600);

  f.Drag({0, 100}, {0, -2000});  // far past the bottom
  EXPECT_FLOAT_EQ(f.view.VerticalNormalizedPosition(), 0);
  EXPECT_FLOAT_EQ(f.ContentTop(), -750);
  f.Drag({0, -100}, {0, 3000});  // and back past the top
  EXPECT_FLOAT_EQ(f.view.VerticalNormalizedPosition(), 1);

  // Once lifted, the finger moves nothing more.
  f.runtime.GetInput().TouchMoved(1, f.Screen({0, -400}));
  f.Frames(1);
  EXPECT_FLOAT_EQ(f.view.VerticalNormalizedPosition(), 1);
}

TEST(ScrollView, AScaledViewMovesByTheFingersDistanceOnScreen) {
  ListFixture f;
  f.viewNode.SetLocalScale({2, 2, 1});  // the window now covers 800 x 600 world units
  f.Drag({0, 100}, {0, -100});          // 200 world units are 100 of the view's
  EXPECT_FLOAT_EQ(f.view.VerticalNormalizedPosition(), 1 - 100.0f / 600);
}

TEST(ScrollView, OnlyADragThatStartsOnTheWindowScrolls) {
  ListFixture f;
  // The list itself reaches down to y 750, so this point lies on the content but outside the
  // window, which ends at 150. Hidden content must not start a drag.
  f.Drag({0, 300}, {0, 0});  // starts below the window
  EXPECT_FLOAT_EQ(f.view.VerticalNormalizedPosition(), 1);

  Node& popup = f.scene().CreateNode("panelInfo");  // a message over the list
  popup.SetSize({200, 100});
  popup.AddComponent<Image>();
  f.Drag({0, 0}, {0, -100});
  EXPECT_FLOAT_EQ(f.view.VerticalNormalizedPosition(), 1);
  // The same drag now scrolls, which shows that the popup alone was holding it back.
  popup.SetActive(false);
  f.Drag({0, 0}, {0, -100});
  EXPECT_FLOAT_EQ(f.view.VerticalNormalizedPosition(), 1 - 100.0f / 600);
}

TEST(ScrollView, ARowsButtonDoesNotStopTheDrag) {
  ListFixture f;
  Node& row = f.scene().CreateNode("row", &f.content);
  // The button fills the whole list, so wherever the finger lands in the window it lands on the
  // button.
  row.SetSize({400, 900});
  row.AddComponent<Button>();
  f.Frames(1);
  f.Drag({0, 0}, {0, -60});
  EXPECT_FLOAT_EQ(f.view.VerticalNormalizedPosition(), 1 - 60.0f / 600);
}

TEST(ScrollView, TheWheelScrollsWhileThePointerIsOverTheWindow) {
  ListFixture f;
  // With 50 units for each step of the wheel, a turn of -2 scrolls 100 of the 600 units. The later
  // turn of 30 would be 1500 units and stops at the top.
  f.view.SetScrollSensitivity(50);
  f.runtime.GetInput().MoveMouse(f.Screen({100, 0}));
  f.runtime.GetInput().TurnWheel(-2);  // towards the player: down the list
  f.Frames(1);
  EXPECT_FLOAT_EQ(f.view.VerticalNormalizedPosition(), 1 - 100.0f / 600);
  f.Frames(1);
  EXPECT_FLOAT_EQ(f.view.VerticalNormalizedPosition(), 1 - 100.0f / 600) << "one turn, once";
  f.runtime.GetInput().TurnWheel(30);
  f.Frames(1);
  EXPECT_FLOAT_EQ(f.view.VerticalNormalizedPosition(), 1);

  // The window is 400 wide and ends at x 200. The list is at its top, so this downward turn would
  // show if it counted.
  f.runtime.GetInput().MoveMouse(f.Screen({250, 0}));  // beside the window
  f.runtime.GetInput().TurnWheel(-2);
  f.Frames(1);
  EXPECT_FLOAT_EQ(f.view.VerticalNormalizedPosition(), 1);
}

TEST(ScrollView, ContentThatFitsStaysAtTheTop) {
  ListFixture f;
  // Content of 200 in a window of 300 leaves nothing to scroll: the position reads 1 whatever is
  // set or dragged.
  f.content.SetSize({400, 200});
  f.view.SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(f.view.VerticalNormalizedPosition(), 1);
  EXPECT_FLOAT_EQ(f.ContentTop(), -150);
  f.Drag({0, 50}, {0, -50});
  EXPECT_FLOAT_EQ(f.ContentTop(), -150);
}

TEST(ScrollView, GrowingContentKeepsTheRowsInView) {
  ListFixture f;
  f.view.SetVerticalNormalizedPosition(0.5f);  // 300 units down
  // A node's position is its centre, so growth alone would push the top edge up. To keep it at
  // -450, the view moves the centre from 0 to 300 in the next frame.
  f.content.SetSize({400, 1500});              // rows added below
  f.Frames(1);
  EXPECT_FLOAT_EQ(f.ContentTop(), -450);
  EXPECT_FLOAT_EQ(f.view.VerticalNormalizedPosition(), 1 - 300.0f / 1200);

  // Only 200 units can be scrolled now, so the 300 already scrolled are cut to 200 and the top
  // edge lands at -350.
  f.content.SetSize({400, 500});  // rows removed: the bottom is now nearer
  f.Frames(1);
  EXPECT_FLOAT_EQ(f.view.VerticalNormalizedPosition(), 0);
  EXPECT_FLOAT_EQ(f.ContentTop(), -350);
}

TEST(ScrollView, ContentIsOneChildMadeOnce) {
  ListFixture f;
  EXPECT_EQ(&f.view.ContentNode(), &f.content);
  EXPECT_EQ(f.content.Parent(), &f.viewNode);
  EXPECT_EQ(f.content.Name(), "Content");

  Node& grid = f.scene().CreateNode("dailyRewardsGroup", &f.viewNode);
  grid.SetSize({400, 700});
  f.view.SetContent(grid);
  EXPECT_EQ(&f.view.ContentNode(), &grid);
  f.view.SetVerticalNormalizedPosition(0);
  // At the bottom the grid's lower edge meets the window's at 150, and its centre is half its
  // height, 350, above that.
  EXPECT_FLOAT_EQ(grid.LocalPosition().y, 150 - 350);
}

}  // namespace
}  // namespace torchward::engine
