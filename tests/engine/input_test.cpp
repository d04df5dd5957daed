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

}  // namespace
}  // namespace torchward::engine
