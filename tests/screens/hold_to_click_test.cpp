// A control that relays its press and its release: the two handlers and their events, and a
// finger held on it or a mouse click reaching it through the input.
#include "screens/widgets/hold_to_click.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/image.h"

namespace torchward {
namespace {

// Drives a control that reports when it is pressed and let go, first by calling its handlers and
// then through touches and mouse clicks. The constructor builds one screen with the control and
// runs a frame so that it is open. Input given to the runtime takes effect in the next frame, so
// tests step once before they look. The log records each press and release and serves as the count
// of both.
class HoldToClickTest : public ::testing::Test {
 protected:
  HoldToClickTest() {
    runtime.Scenes().Register("Upgrade", [this](engine::Scene& scene) {
      engine::Node& control = scene.CreateNode("Upgrade");
      control.SetLocalPosition({0, 200, 0});
      control.SetSize({200, 100});
      control.AddComponent<engine::Image>();  // catches clicks
      hold = &control.AddComponent<HoldToClick>();
    });
    runtime.Scenes().LoadScene("Upgrade");
    runtime.Step(engine::Runtime::kFixedStep);
  }
  // Input takes screen points while the control is placed in world units, so each point is
  // converted through the camera.
  engine::Vec2 OnScreen(engine::Vec2 world) { return runtime.GetCamera().WorldToScreen(world); }
  void Frame() { runtime.Step(engine::Runtime::kFixedStep); }

  // Declared before the runtime so that it is already listening when the runtime starts, and
  // outlives it.
  engine::LogCapture log;
  engine::Runtime runtime;
  HoldToClick* hold = nullptr;
  std::vector<std::string> events;
};

TEST_F(HoldToClickTest, APressAndAReleaseFireTheirEventsAndLog) {
  hold->onPressed = [this] { events.push_back("pressed"); };
  // Notes whether the control still counts as down while the event runs. It does: the release
  // event fires first, and the flag and timer are cleared after it.
  hold->onReleased = [this] {
    events.push_back(hold->pointerDown ? "released while down" : "released");
  };
  hold->OnPointerDown();
  EXPECT_TRUE(hold->pointerDown);
  Frame();
  EXPECT_TRUE(hold->pointerDown) << "held until released";
  EXPECT_EQ(hold->pointerDownTimer, 0.0f) << "nothing happens in between";
  // Given a value by hand, because nothing counts it up and a zero afterwards would otherwise
  // prove nothing.
  hold->pointerDownTimer = 2.5f;
  hold->OnPointerUp();
  EXPECT_FALSE(hold->pointerDown);
  EXPECT_EQ(hold->pointerDownTimer, 0.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"pressed", "released while down"}));
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"OnPointerDown", "OnPointerUp"}));
}

TEST_F(HoldToClickTest, WithoutListenersItOnlyLogsAndResetLetsGo) {
  hold->OnPointerUp();
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"OnPointerUp"});
  hold->OnPointerDown();
  hold->pointerDownTimer = 1;
  hold->Reset();
  EXPECT_FALSE(hold->pointerDown);
  EXPECT_EQ(hold->pointerDownTimer, 0.0f);
  EXPECT_EQ(log.Texts().size(), 2u) << "Reset fires and logs nothing";
}

TEST_F(HoldToClickTest, AFingerHeldOnTheControlPressesItUntilItLifts) {
  engine::Input& input = runtime.GetInput();
  const engine::Vec2 elsewhere = OnScreen({0, -300});
  input.TouchBegan(1, elsewhere);
  Frame();
  EXPECT_FALSE(hold->pointerDown) << "a finger elsewhere";
  input.TouchEnded(1, elsewhere);
  Frame();

  // The control is 200 by 100 around (0, 200), so it spans -100 to 100 across and 150 to 250 in
  // height. This point is inside and the earlier one at -300 is not.
  const engine::Vec2 on = OnScreen({20, 210});
  input.TouchBegan(2, on);
  Frame();
  EXPECT_TRUE(hold->pointerDown);
  runtime.StepFrames(30);
  EXPECT_TRUE(hold->pointerDown) << "still held";
  input.TouchEnded(2, on);
  Frame();
  EXPECT_FALSE(hold->pointerDown);
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"OnPointerDown", "OnPointerUp"}));
}

TEST_F(HoldToClickTest, AMouseClickPressesItForOneFrame) {
  // The mouse button is never released here, yet the control lets go in the second frame by
  // itself.
  runtime.GetInput().PressMouse(OnScreen({0, 200}));
  Frame();
  EXPECT_TRUE(hold->pointerDown);
  Frame();
  EXPECT_FALSE(hold->pointerDown);
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"OnPointerDown", "OnPointerUp"}));
}

}  // namespace
}  // namespace torchward
