/*
 * Builds small scenes and checks which button's listener hears a press. The table test puts the
 * same button at the world origin each time, lets one case change the scene, presses there by
 * mouse or by touch, and counts the listener's calls over the following frames. A second test
 * stacks two buttons and checks that stacking order decides between them. Presses are given in
 * screen points, and each is followed by a frame before anything is checked.
 */
#include "engine/ui/click_dispatch.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>

#include "engine/engine_test_support.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace torchward::engine {
namespace {

using testing::SceneFixture;

// A button in the middle of the screen inside a group node, and what a case does to them.
struct ButtonScene {
  Scene& scene;
  Node& group;
  Node& buttonNode;
  Button& button;
};

struct ClickCase {
  const char* name;
  // Runs after the button has its listener and before the press, so a case may change or even
  // destroy what the scene holds. The test body uses none of these references after this call,
  // which is what lets "Destroyed" remove the button node.
  std::function<void(ButtonScene&)> arrange;
  bool expectClicked;
};

// The panel has no parent and is made after the button, so at equal sorting order it lies on top.
// With catchesClicks false its image lets the press through to what is below.
Node& AddPanel(Scene& scene, const char* name, Vec2 size, bool catchesClicks = true) {
  Node& panel = scene.CreateNode(name);
  panel.SetSize(size);
  panel.AddComponent<Image>().SetRaycastTarget(catchesClicks);
  return panel;
}

enum class Pointer { kMouse, kTouch };

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ClickCase. A failing test then prints the case's name instead of raw bytes.
void PrintTo(const ClickCase& c, std::ostream* out) {
  *out << c.name;
}
void PrintTo(Pointer pointer, std::ostream* out) {
  *out << (pointer == Pointer::kMouse ? "mouse" : "touch");
}

// Combine pairs each of the 13 cases with both pointers, giving 26 tests, so a rule that holds for
// the mouse is also proved for a finger.
class ClickDispatchTable : public ::testing::TestWithParam<std::tuple<ClickCase, Pointer>> {};

TEST_P(ClickDispatchTable, ReachesOnlyAButtonThePlayerCanPress) {
  const auto& [c, pointer] = GetParam();
  SceneFixture f;
  Node& group = f.scene().CreateNode("group");
  Node& buttonNode = f.scene().CreateNode("button", &group);
  buttonNode.SetSize({200, 80});
  Button& button = buttonNode.AddComponent<Button>();
  int clicks = 0;
  button.AddListener([&clicks] { ++clicks; });
  ButtonScene built{f.scene(), group, buttonNode, button};
  c.arrange(built);

  const Vec2 centre = f.runtime.GetCamera().WorldToScreen({0, 0});
  if (pointer == Pointer::kMouse) {
    f.runtime.GetInput().PressMouse(centre);
  } else {
    // The finger is put down and never lifted, so it still rests on the button during the two
    // later frames.
    f.runtime.GetInput().TouchBegan(1, centre);
  }
  f.Frames(1);
  EXPECT_EQ(clicks, c.expectClicked ? 1 : 0);
  f.Frames(2);  // a resting finger or a past press clicks no more
  EXPECT_EQ(clicks, c.expectClicked ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ClickDispatchTable,
    ::testing::Combine(
        ::testing::Values(
            ClickCase{"Plain", [](ButtonScene&) {}, true},
            ClickCase{"CoveredByPanel",
                      [](ButtonScene& s) {
                        AddPanel(s.scene, "panel", {540, 960});
                      },
                      false},
            ClickCase{"UnderPanelThatLetsClicksThrough",
                      [](ButtonScene& s) {
                        AddPanel(s.scene, "glow", {540, 960}, false);
                      },
                      true},
            ClickCase{"PanelSortedBelow",
                      [](ButtonScene& s) {
                        // Made later than the button, this panel would cover it; order -1 puts it
                        // underneath.
                        AddPanel(s.scene, "backdrop", {540, 960}).SetSortingOrder(-1);
                      },
                      true},
            ClickCase{"ClickOnItsIcon",
                      [](ButtonScene& s) {
                        // The icon lies over the button and has no button of its own, so the press
                        // that hits it has to count for its parent.
                        Node& icon = s.scene.CreateNode("icon", &s.buttonNode);
                        icon.SetSize({40, 40});
                        icon.AddComponent<Image>();
                      },
                      true},
            ClickCase{"ClickBesideIt",
                      [](ButtonScene& s) {
                        // The button is 80 high, so at y 100 it spans 60 to 140 and the press at 0
                        // misses it.
                        s.buttonNode.SetLocalPosition({0, 100, 0});
                      },
                      false},
            ClickCase{"NotInteractable", [](ButtonScene& s) { s.button.SetInteractable(false); },
                      false},
            ClickCase{"ComponentDisabled", [](ButtonScene& s) { s.button.SetEnabled(false); },
                      false},
            ClickCase{
                "InLockedCanvasGroup",
                [](ButtonScene& s) { s.group.AddComponent<CanvasGroup>().SetInteractable(false); },
                false},
            ClickCase{"InFadedButOpenCanvasGroup",
                      [](ButtonScene& s) { s.group.AddComponent<CanvasGroup>().SetAlpha(0.2f); },
                      true},
            ClickCase{"OnInactiveNode", [](ButtonScene& s) { s.buttonNode.SetActive(false); },
                      false},
            ClickCase{"UnderInactiveParent", [](ButtonScene& s) { s.group.SetActive(false); },
                      false},
            ClickCase{"Destroyed", [](ButtonScene& s) { s.scene.Destroy(s.buttonNode); }, false}),
        ::testing::Values(Pointer::kMouse, Pointer::kTouch)),
    [](const auto& testCase) {
      // Each name must be unique and hold only letters, digits and underscores, for example
      // "Plain_Mouse".
      return std::string(std::get<0>(testCase.param).name) +
             (std::get<1>(testCase.param) == Pointer::kMouse ? "_Mouse" : "_Touch");
    });

TEST(ClickDispatch, TopMostOfTwoOverlappingButtonsTakesTheClick) {
  SceneFixture f;
  int lower = 0;
  int upper = 0;
  Node& first = f.scene().CreateNode("first");
  first.SetSize({100, 100});
  first.AddComponent<Button>().AddListener([&lower] { ++lower; });
  Node& second = f.scene().CreateNode("second");
  second.SetSize({100, 100});
  second.AddComponent<Button>().AddListener([&upper] { ++upper; });

  // Both buttons span -50 to 50, so (10, 10) lies in each. With equal sorting orders the one
  // created later wins.
  f.runtime.GetInput().PressMouse(f.runtime.GetCamera().WorldToScreen({10, 10}));
  f.Frames(1);
  EXPECT_EQ(lower, 0);
  EXPECT_EQ(upper, 1);

  // Raising the first button turns the result round. The upper count staying at 1 shows that the
  // press goes to one button and does not fall through to the other.
  first.SetSortingOrder(1);
  f.runtime.GetInput().PressMouse(f.runtime.GetCamera().WorldToScreen({10, 10}));
  f.Frames(1);
  EXPECT_EQ(lower, 1);
  EXPECT_EQ(upper, 1);
}

}  // namespace
}  // namespace torchward::engine
