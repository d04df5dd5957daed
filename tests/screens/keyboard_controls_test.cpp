// The controls the keys reach in a scope: in reading order whatever order they were built in,
// only those a click would reach (a held one kept), where the highlight starts and which one
// answers "leave".
#include "screens/widgets/keyboard_controls.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"

namespace torchward {
namespace {

// Builds small panels of buttons and entries and checks what the keyboard_controls functions make
// of them. Build turns Placed rows into nodes of one size under a new panel, and InReadingOrder
// reduces that panel to a filtered, sorted list. Tests compare the list by name or pass it on to
// DefaultIndex and Leave. Tests that build several panels in one scene destroy each and step the
// runtime before the next, because Named searches from the scene's root and names repeat between
// cases.
struct Placed {
  const char* name;
  engine::Vec2 at;
  // Rows that leave this out become buttons; true makes an entry instead.
  bool field = false;
};

class KeyboardControlsTest : public ::testing::Test {
 protected:
  KeyboardControlsTest() {
    runtime.Scenes().Register("Form", [](engine::Scene&) {});
    runtime.Scenes().LoadScene("Form");
    runtime.Step(engine::Runtime::kFixedStep);
  }
  // Builds the controls in the order listed, under one panel.
  engine::Node& Build(const std::vector<Placed>& controls) {
    engine::Node& panel = runtime.ActiveScene().CreateNode("panel");
    for (const Placed& placed : controls) {
      engine::Node& node = runtime.ActiveScene().CreateNode(placed.name, &panel);
      // Smaller y is read first: the expected orders below put y = -100 above y = 200.
      node.SetLocalPosition({placed.at.x, placed.at.y, 0});
      // One size for all, so only position can affect the order. At 40 high, controls 100 apart
      // are on separate rows, while 5 apart still overlap nearly fully.
      node.SetSize({80, 40});
      if (placed.field) {
        node.AddComponent<engine::InputField>();
      } else {
        node.AddComponent<engine::Button>();
      }
    }
    return panel;
  }
  engine::Node& Named(const char* name) { return *runtime.ActiveScene().Root().FindChild(name); }
  static std::vector<std::string> Names(const std::vector<KeyControl>& controls) {
    std::vector<std::string> names;
    for (const KeyControl& control : controls) {
      names.push_back(control.node->Name());
    }
    return names;
  }

  engine::Runtime runtime;
};

TEST_F(KeyboardControlsTest, ReadRowsFromTheTopEachFromTheLeft) {
  // Built out of order; "a" sits a few points lower than "b" but on its row, left of it.
  const engine::Node& panel = Build({{"d", {-100, 200}},
                                     {"b", {100, -100}},
                                     {"c", {0, 50}, true},
                                     {"a", {-100, -95}},
                                     {"e", {100, 200}}});
  // Sorting on y alone would give "b" (-100) before "a" (-95). Sharing a row, they are ordered by
  // x instead, -100 before 100. The entry "c" takes its place among the buttons by the same rule.
  EXPECT_EQ(Names(keyboard_controls::InReadingOrder(panel)),
            (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

TEST_F(KeyboardControlsTest, OnlyWhatAClickWouldReachUnlessItIsHeld) {
  const engine::Node& panel = Build(
      {{"shown", {0, 0}}, {"locked", {0, 100}}, {"hidden", {0, 200}}, {"entry", {0, 300}, true}});
  Named("locked").GetComponent<engine::Button>()->SetInteractable(false);
  Named("hidden").SetActive(false);
  Named("entry").GetComponent<engine::InputField>()->SetInteractable(false);
  EXPECT_EQ(Names(keyboard_controls::InReadingOrder(panel)), std::vector<std::string>{"shown"});
  // The second argument is the held control. It lifts the interactable rule for that one node
  // only: "entry" is locked as well and stays out.
  EXPECT_EQ(Names(keyboard_controls::InReadingOrder(panel, &Named("locked"))),
            (std::vector<std::string>{"shown", "locked"}))
      << "the highlighted control stays while it is locked";
  EXPECT_EQ(Names(keyboard_controls::InReadingOrder(panel, &Named("hidden"))),
            std::vector<std::string>{"shown"})
      << "but not once it is off the screen";
}

TEST_F(KeyboardControlsTest, TheHighlightStartsOnTheFirstEntryElseTheFirstBuilt) {
  const struct {
    const char* name;
    std::vector<Placed> controls;
    const char* first;
  } cases[] = {
      {"the first built, wherever it sits", {{"Play", {0, 100}}, {"Heroes", {0, -100}}}, "Play"},
      {"an entry before any button",
       {{"Close", {0, -200}}, {"password", {0, 0}, true}, {"username", {0, -100}, true}},
       "password"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Node& panel = Build(c.controls);
    const std::vector<KeyControl> controls = keyboard_controls::InReadingOrder(panel);
    // The index points into the reading-order list although the choice follows build order. In the
    // first case "Heroes" is read first, so "Play" is index 1. In the second the list reads Close,
    // username, password, and "password", the entry built first, is index 2.
    const std::optional<std::size_t> first = keyboard_controls::DefaultIndex(controls);
    ASSERT_TRUE(first);
    EXPECT_EQ(controls[*first].node->Name(), c.first);
    runtime.ActiveScene().Destroy(panel);
    // The step lets the destroyed panel go before the next case builds its own.
    runtime.Step(engine::Runtime::kFixedStep);
  }
  // An empty list has nothing to highlight, so the result is no index rather than 0.
  EXPECT_FALSE(keyboard_controls::DefaultIndex({}));
}

// The way out is the button its screen marked, whatever it is called; of two, the first read.
TEST_F(KeyboardControlsTest, TheWayOutIsTheMarkedButton) {
  const struct {
    const char* name;
    std::vector<const char*> marked;
    const char* leave;  // none: the scope has no way out
  } cases[] = {
      {"named like a close, unmarked", {}, nullptr},
      {"a marked close", {"CloseGiveUp"}, "CloseGiveUp"},
      {"a marked control of any name", {"StartDie"}, "StartDie"},
      {"two marked: the first in reading order", {"GoToMenu", "StartDie"}, "StartDie"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Node& panel = Build({{"Stay", {0, 0}},
                                 {"CloseGiveUp", {0, 100}},
                                 {"panelInfoOk", {0, 150}},
                                 {"StartDie", {0, 200}},
                                 {"GoToMenu", {0, 300}},
                                 {"entry", {0, -100}, true}});
    for (const char* name : c.marked) {
      // The mark belongs to the button component, so each name in a case's marked list must be one
      // of the buttons built above, not "entry".
      Named(name).GetComponent<engine::Button>()->SetLeaveControl(true);
    }
    const std::vector<KeyControl> controls = keyboard_controls::InReadingOrder(panel);
    // Leave hands back a pointer, null when nothing is marked, so the list stays in a local while
    // the result is read. The last case marks "GoToMenu" (y = 300) before "StartDie" (y = 200),
    // which shows that the order of marking does not decide.
    const KeyControl* leave = keyboard_controls::Leave(controls);
    if (c.leave != nullptr) {
      ASSERT_NE(leave, nullptr);
      EXPECT_EQ(leave->node->Name(), c.leave);
    } else {
      EXPECT_EQ(leave, nullptr);
    }
    runtime.ActiveScene().Destroy(panel);
    runtime.Step(engine::Runtime::kFixedStep);
  }
}

}  // namespace
}  // namespace torchward
