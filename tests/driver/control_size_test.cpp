// Every control a finger can press is big enough to press: on every screen and in every panel
// found in the node tree, each button and text field is at least 72 design points high and
// wide (48 dp on a phone 360 dp wide, the design being 540 points across).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "driver/screen_tour.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"

namespace torchward {
namespace {

constexpr float kLeastSide = 72;

class ControlSizeTest : public testing::ScreenTourFixture {
 protected:
  // Fails for each control shown now that is smaller than a fingertip. Its size is measured
  // with the scale of what holds it, not its own, which its motion effects change.
  void ExpectFingerSized(const std::string& where) {
    engine::Scene& scene = game.runtime.ActiveScene();
    std::vector<engine::Node*> controls;
    for (engine::Button* button : testing::PressableButtons(scene)) {
      controls.push_back(&button->GetNode());
    }
    for (engine::InputField* field : scene.FindComponents<engine::InputField>()) {
      if (field->IsActiveAndEnabled()) {
        controls.push_back(&field->GetNode());
      }
    }
    ExpectFingerSized(where, controls);
  }
  // The same for the given controls, shown or not.
  void ExpectFingerSized(const std::string& where, const std::vector<engine::Node*>& controls) {
    for (engine::Node* control : controls) {
      if (!checked_.insert(where + "/" + control->Name()).second) {
        continue;
      }
      const engine::Vec3 scale =
          control->Parent() != nullptr ? control->Parent()->WorldScale() : engine::Vec3{1, 1, 1};
      const float width = std::abs(control->Size().x * scale.x);
      const float height = std::abs(control->Size().y * scale.y);
      EXPECT_GE(height, kLeastSide) << where << ": " << control->Name() << " is too low";
      EXPECT_GE(width, kLeastSide) << where << ": " << control->Name() << " is too narrow";
    }
  }

  std::set<std::string> checked_;
};

TEST_F(ControlSizeTest, EveryControlOfEveryScreenAndPanelIsAFingertipHighAndWide) {
  for (const testing::ScreenVisit& visit : Visits()) {
    SCOPED_TRACE(visit.name);
    Open(visit);
    ExpectFingerSized(visit.name);
    const std::size_t panels = testing::AllPanels(game.runtime.ActiveScene()).size();
    for (std::size_t i = 0; i < panels; ++i) {
      Open(visit);
      engine::Node& panel = *testing::AllPanels(game.runtime.ActiveScene())[i];
      testing::ShowWithAncestors(panel);
      // Some panels show their controls by their own Start or first Update.
      Run("frames 1");
      ExpectFingerSized(std::string(visit.name) + " > " + panel.Name());
    }
  }
  EXPECT_GT(checked_.size(), 60u) << "the screens' controls were found";
}

// Controls that wait hidden for their moment (a video's button, a debug row, a shop link under
// a board) are measured where they wait.
TEST_F(ControlSizeTest, ControlsHiddenUntilTheirMomentAreAFingertipToo) {
  for (const testing::ScreenVisit& visit : Visits()) {
    SCOPED_TRACE(visit.name);
    Open(visit);
    const engine::Scene& scene = game.runtime.ActiveScene();
    std::vector<engine::Node*> controls;
    for (engine::Button* button : scene.FindComponents<engine::Button>(true)) {
      controls.push_back(&button->GetNode());
    }
    for (engine::InputField* field : scene.FindComponents<engine::InputField>(true)) {
      controls.push_back(&field->GetNode());
    }
    ExpectFingerSized(visit.name, controls);
  }
  EXPECT_GT(checked_.size(), 60u) << "the screens' controls were found";
}

}  // namespace
}  // namespace torchward
