// A shown panel takes every click inside its area: on every screen, each panel found in the
// node tree is shown in turn, and a click on any part of a button beneath it must not press
// that button.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "driver/screen_tour.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/click_dispatch.h"

namespace torchward {
namespace {

using testing::ScreenRect;

class PanelClicksTest : public testing::ScreenTourFixture {};

// The centre and the corners, a point in from the edges, of the part two rectangles share.
std::vector<engine::Vec2> PointsOver(const ScreenRect& shared) {
  const float inX = std::min(1.0f, shared.half.x);
  const float inY = std::min(1.0f, shared.half.y);
  return {shared.centre,
          {shared.Left() + inX, shared.Top() + inY},
          {shared.Right() - inX, shared.Top() + inY},
          {shared.Left() + inX, shared.Bottom() - inY},
          {shared.Right() - inX, shared.Bottom() - inY}};
}

TEST_F(PanelClicksTest, AShownPanelLetsNoClickThroughToTheButtonsBeneath) {
  int panelsSeen = 0;
  for (const testing::ScreenVisit& visit : Visits()) {
    SCOPED_TRACE(visit.name);
    Open(visit);
    const std::vector<engine::Node*> panels = testing::AllPanels(game.runtime.ActiveScene());
    // Each panel in a fresh copy of the screen: showing one may wake what another hides.
    for (std::size_t i = 0; i < panels.size(); ++i) {
      if (i > 0) {
        Open(visit);
      }
      engine::Scene& scene = game.runtime.ActiveScene();
      engine::Node& panel = *testing::AllPanels(scene)[i];
      SCOPED_TRACE(panel.Name());
      ++panelsSeen;
      testing::ShowWithAncestors(panel);
      const ScreenRect area = testing::AreaOf(panel);
      ASSERT_FALSE(area.Empty()) << "a panel covers something";
      for (engine::Button* beneath : testing::PressableButtons(scene)) {
        if (testing::IsWithin(beneath->GetNode(), panel)) {
          continue;
        }
        const ScreenRect shared = testing::Overlap(area, testing::RectOf(beneath->GetNode()));
        if (shared.Empty()) {
          continue;
        }
        for (const engine::Vec2 point : PointsOver(shared)) {
          EXPECT_NE(engine::FindClickedButton(scene, point), beneath)
              << beneath->GetNode().Name() << " pressed through at (" << point.x << ", " << point.y
              << ")";
        }
      }
    }
  }
  EXPECT_GT(panelsSeen, 15) << "the screens' panels were found";
}

}  // namespace
}  // namespace torchward
