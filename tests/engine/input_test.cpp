#include "engine/input.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine_test_support.h"

namespace torchward::engine {
namespace {

using testing::SceneFixture;

// A finger that comes down and lifts between two frames (a quick tap, or a slow frame while
// a screen is built) is still a tap.
TEST(Input, ATouchThatBeginsAndEndsInOneFrameStillTaps) {
  SceneFixture fixture;
  Node& node = fixture.scene().CreateNode("button");
  node.SetSize({100, 100});
  int clicks = 0;
  node.AddComponent<Button>().AddListener([&clicks] { ++clicks; });
  fixture.Frames(1);

  Input& input = fixture.runtime.GetInput();
  const Vec2 centre = fixture.runtime.GetCamera().WorldToScreen({0, 0});
  input.TouchBegan(0, centre);
  input.TouchEnded(0, centre);
  fixture.Frames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(input.Touches().empty()) << "the lifted finger is gone by the next frame";
  fixture.Frames(1);
  EXPECT_EQ(clicks, 1);
}

TEST(Input, AFingerThatLiftsAndComesBackInOneFrameStaysDown) {
  Input input;
  input.TouchBegan(0, {1, 1});
  input.TouchEnded(0, {1, 1});
  input.TouchBegan(0, {2, 2});
  input.EndFrame();
  ASSERT_EQ(input.Touches().size(), 1u);
  EXPECT_EQ(input.Touches()[0].phase, TouchPhase::kStationary);
  input.TouchEnded(0, {2, 2});
  EXPECT_EQ(input.Touches()[0].phase, TouchPhase::kEnded);
  input.EndFrame();
  EXPECT_TRUE(input.Touches().empty());
}

// What lasts beyond its frame: a finger down, the primary button down and a key down stay
// so until they come up; lifting is seen in the frame it happens, a quick tap's included.
TEST(Input, HeldInputsLastUntilTheyComeUpAndTheirLiftIsSeenInItsFrame) {
  Input input;
  input.TouchBegan(3, {1, 1});
  input.TouchEnded(3, {1, 1});
  EXPECT_TRUE(input.TouchLifted(3)) << "a quick tap lifts in its own frame";
  input.EndFrame();
  EXPECT_FALSE(input.TouchLifted(3));

  input.TouchBegan(4, {2, 2});
  input.EndFrame();
  EXPECT_FALSE(input.TouchLifted(4)) << "a resting finger";
  input.TouchEnded(4, {2, 2});
  EXPECT_TRUE(input.TouchLifted(4));

  input.PressMouse({5, 5});
  input.EndFrame();
  EXPECT_FALSE(input.MouseButtonDown());
  EXPECT_TRUE(input.MouseButtonHeld());
  input.ReleaseMouse({6, 6});
  EXPECT_TRUE(input.MouseButtonUp());
  EXPECT_FALSE(input.MouseButtonHeld());
  EXPECT_EQ(input.MousePosition(), (Vec2{6, 6}));
  input.EndFrame();
  EXPECT_FALSE(input.MouseButtonUp());
  input.ReleaseMouse({6, 6});
  EXPECT_FALSE(input.MouseButtonUp()) << "a button that was not down does not come up";

  input.PressKey(Key::kLeft);
  input.PressKey(Key::kLeft);
  input.EndFrame();
  EXPECT_FALSE(input.KeyDown(Key::kLeft));
  EXPECT_TRUE(input.KeyHeld(Key::kLeft));
  input.ReleaseKey(Key::kLeft);
  EXPECT_FALSE(input.KeyHeld(Key::kLeft)) << "one release for a key pressed twice";
}

}  // namespace
}  // namespace torchward::engine
