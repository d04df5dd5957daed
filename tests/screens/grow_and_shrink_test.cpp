// One object breathing: between 1.1 and 0.9 times the scale it started at, a second each way
// with the tweens' default easing, round its own scale when that is not 1, and at the pace
// and bounds a screen sets.
#include "screens/menu/grow_and_shrink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene.h"

namespace torchward {
namespace {

constexpr double kFrame = engine::Runtime::kFixedStep;

struct Swing {
  float smallest = 1e9f;
  float largest = -1e9f;
};

class GrowAndShrinkTest : public ::testing::Test {
 protected:
  // Opens a screen with one breathing object of that scale, set up as the screen's builder
  // sets it; the breathing starts in the frame the screen opens.
  void Open(float scale, const std::function<void(GrowAndShrink&)>& configure = {}) {
    runtime.Scenes().Register("Menu", [this, scale, configure](engine::Scene& scene) {
      object = &scene.CreateNode("Logo");
      breath = &object->AddComponent<GrowAndShrink>();
      // Set after the component: the breath takes the scale the object has when it starts.
      object->SetLocalScale({scale, scale, scale});
      if (configure) {
        configure(*breath);
      }
    });
    runtime.Scenes().LoadScene("Menu");
    runtime.Step(kFrame);
  }
  // The scale's range over the next `seconds`.
  Swing Over(double seconds) {
    Swing swing;
    for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame) {
      runtime.Step(kFrame);
      const float x = object->LocalScale().x;
      EXPECT_EQ(object->LocalScale().y, x) << "uniform on every axis";
      swing.smallest = std::min(swing.smallest, x);
      swing.largest = std::max(swing.largest, x);
    }
    return swing;
  }

  engine::Runtime runtime;
  engine::Node* object = nullptr;
  GrowAndShrink* breath = nullptr;
};

TEST_F(GrowAndShrinkTest, AnObjectOfScaleOneSwingsBetweenOnePointOneAndPointNine) {
  Open(1);
  EXPECT_EQ(breath->_initialScale, 1.0f);
  const Swing grow = Over(1.05);
  EXPECT_FLOAT_EQ(grow.largest, 1.1f);
  const Swing shrink = Over(1.05);
  EXPECT_FLOAT_EQ(shrink.smallest, 0.9f);
  EXPECT_FLOAT_EQ(Over(1.05).largest, 1.1f) << "and grows again";
}

TEST_F(GrowAndShrinkTest, AnObjectOfScaleTwoBreathesBetweenTwoPointTwoAndOnePointEight) {
  Open(2);
  EXPECT_EQ(breath->_initialScale, 2.0f);
  // Halfway through the first swell the default ease (out-quad) has gone three quarters.
  Over(0.5);
  EXPECT_NEAR(object->LocalScale().x, 2.15f, 0.01f);
  EXPECT_FLOAT_EQ(Over(0.55).largest, 2.2f);
  const Swing next = Over(4.0);
  EXPECT_FLOAT_EQ(next.smallest, 1.8f);
  EXPECT_FLOAT_EQ(next.largest, 2.2f);
}

TEST_F(GrowAndShrinkTest, TheScreensOwnSpeedAndBoundsSetTheBreath) {
  Open(1, [](GrowAndShrink& breathing) {
    breathing._speed = 0.5f;
    breathing._scaleCeiling = 1.5f;
    breathing._scaleFloor = 0.5f;
  });
  EXPECT_FLOAT_EQ(Over(0.55).largest, 1.5f);
  EXPECT_FLOAT_EQ(Over(0.55).smallest, 0.5f);
  const Swing cycle = Over(1.1);
  EXPECT_FLOAT_EQ(cycle.largest, 1.5f);
  EXPECT_FLOAT_EQ(cycle.smallest, 0.5f);
}

}  // namespace
}  // namespace torchward
