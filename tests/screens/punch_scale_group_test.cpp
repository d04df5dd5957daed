// A group of buttons punched in turn: when each punch starts, that it settles back where it
// began, that a swell stays on the screen and off its neighbours, the passes that go on over an
// empty list, and a group shown again.
#include "screens/menu/punch_scale_group.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/button.h"

namespace torchward {
namespace {

constexpr double kFrame = engine::Runtime::kFixedStep;

class PunchScaleGroupTest : public ::testing::Test {
 protected:
  // Opens a screen of three buttons and a group, set up as the screen's builder sets it; the
  // group starts in the frame the screen opens.
  void Open(const std::function<void(PunchScaleGroup&)>& configure) {
    runtime.Scenes().Register("Menu", [this, configure](engine::Scene& scene) {
      for (const char* name : {"Play", "Heroes", "Bestiary"}) {
        buttons.push_back(&scene.CreateNode(name));
      }
      group = &scene.CreateNode("Group").AddComponent<PunchScaleGroup>();
      configure(*group);
    });
    runtime.Scenes().LoadScene("Menu");
    runtime.Step(kFrame);
    opened = runtime.GetTime().TimeSinceStart();
  }
  void AllThree(PunchScaleGroup& punching) {
    for (engine::Node* button : buttons) {
      punching._punchObjects.push_back(engine::MakeRef(*button));
    }
  }
  double SinceOpened() { return runtime.GetTime().TimeSinceStart() - opened; }
  static bool AtRest(const engine::Node& button) {
    const engine::Vec3 scale = button.LocalScale();
    return scale.x == 1 && scale.y == 1 && scale.z == 1;
  }
  // Runs frames until `seconds` after the opening and returns, per button, the times at which
  // a punch began: its scale leaving 1 after resting there a while (a punch's swing may pass
  // through 1 on its way).
  std::vector<std::vector<double>> PunchStarts(double seconds) {
    std::vector<std::vector<double>> starts(buttons.size());
    std::vector<int> framesAtRest(buttons.size(), 60);
    while (SinceOpened() < seconds) {
      runtime.Step(kFrame);
      for (std::size_t i = 0; i < buttons.size(); ++i) {
        const engine::Node& button = *buttons[i];
        if (!AtRest(button) && framesAtRest[i] >= 15) {
          starts[i].push_back(SinceOpened());
        }
        framesAtRest[i] = AtRest(button) ? framesAtRest[i] + 1 : 0;
        EXPECT_EQ(button.LocalScale().z, 1) << "only x and y are punched";
        EXPECT_LE(button.LocalScale().x, 1.25f + 1e-4f);
      }
    }
    return starts;
  }

  engine::Runtime runtime;
  std::vector<engine::Node*> buttons;
  PunchScaleGroup* group = nullptr;
  double opened = 0;
};

void ExpectNear(const std::vector<double>& seen, const std::vector<double>& expected) {
  ASSERT_EQ(seen.size(), expected.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_NEAR(seen[i], expected[i], 2 * kFrame) << "punch " << i;
  }
}

TEST_F(PunchScaleGroupTest, PunchesEachButtonInTurnAfterThePauseAndStartsOver) {
  Open([this](PunchScaleGroup& punching) { AllThree(punching); });
  const std::vector<std::vector<double>> starts = PunchStarts(9.0);
  ExpectNear(starts[0], {3.0, 7.5});
  ExpectNear(starts[1], {3.5, 8.0});
  ExpectNear(starts[2], {4.0, 8.5});
}

TEST_F(PunchScaleGroupTest, TheScreensOwnTimingsSetTheRhythm) {
  Open([this](PunchScaleGroup& punching) {
    AllThree(punching);
    punching._delay = 1;
    punching._delayInBetween = 0.25f;
  });
  const std::vector<std::vector<double>> starts = PunchStarts(2.9);
  ExpectNear(starts[0], {1.0, 2.75});
  ExpectNear(starts[1], {1.25});
  ExpectNear(starts[2], {1.5});
}

TEST_F(PunchScaleGroupTest, APunchSwellsAndSettlesBackOnTheScaleItStartedFrom) {
  Open([this](PunchScaleGroup& punching) {
    buttons[0]->SetLocalScale({2, 2, 1});
    punching._punchObjects = {engine::MakeRef(*buttons[0])};
    punching._delay = 0.5f;
  });
  float largest = 0;
  float smallest = 10;
  while (SinceOpened() < 0.5 + 0.25 + 2 * kFrame) {
    runtime.Step(kFrame);
    largest = std::max(largest, buttons[0]->LocalScale().x);
    smallest = std::min(smallest, buttons[0]->LocalScale().x);
  }
  EXPECT_GT(largest, 2.1f);
  EXPECT_LE(largest, 2.25f);
  EXPECT_LT(smallest, 2.0f) << "it swings round its start";
  EXPECT_EQ(buttons[0]->LocalScale().x, 2.0f) << "and settles back on it";
  EXPECT_EQ(buttons[0]->LocalScale().y, 2.0f);
}

TEST_F(PunchScaleGroupTest, ASwellStaysOnTheScreenAndOffTheControlsBesideIt) {
  struct Case {
    const char* layout;
    engine::Vec2 place;  // the punched button's centre; it is 200 x 80
    bool neighbour;      // a button 20 points to its right
    float mostScale;     // the largest its room allows, below the group's 1.25
  };
  const Case cases[] = {
      {"in the open", {0, 0}, false, 1.25f},
      {"near the left edge", {-150, 0}, false, (120.0f - 4) / 100},
      {"near the bottom edge", {0, 430}, false, (50.0f - 4) / 40},
      {"beside a button", {-110, 0}, true, (120.0f - 4) / 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    buttons.clear();
    Open([&c, this](PunchScaleGroup& punching) {
      engine::Scene& scene = punching.GetScene();
      engine::Node& punched = *buttons[0];
      punched.SetSize({200, 80});
      punched.SetLocalPosition({c.place.x, c.place.y, 0});
      punched.AddComponent<engine::Button>();
      if (c.neighbour) {
        engine::Node& beside = scene.CreateNode("Beside");
        beside.SetSize({200, 80});
        beside.SetLocalPosition({c.place.x + 220, c.place.y, 0});
        beside.AddComponent<engine::Button>();
      }
      punching._punchObjects = {engine::MakeRef(punched)};
      punching._delay = 0.5f;
    });
    float largest = 0;
    while (SinceOpened() < 0.5 + 0.25 + 2 * kFrame) {
      runtime.Step(kFrame);
      largest = std::max(largest, buttons[0]->LocalScale().x);
    }
    EXPECT_LE(largest, c.mostScale + 1e-4f);
    EXPECT_GT(largest, 1 + (c.mostScale - 1) * 0.7f) << "it still swells as far as it may";
    EXPECT_EQ(buttons[0]->LocalScale().x, 1.0f) << "and settles back";
  }
}

TEST_F(PunchScaleGroupTest, AnEmptyListWaitsThePauseAgainAndAgain) {
  Open([](PunchScaleGroup&) {});
  runtime.StepFrames(4 * 60);
  for (engine::Node* button : buttons) {
    EXPECT_TRUE(AtRest(*button));
  }
  // Added after the first pass found nothing, a button is punched by the second, at 6 s.
  group->_punchObjects = {engine::MakeRef(*buttons[1])};
  while (SinceOpened() < 6.0 - 3 * kFrame) {
    runtime.Step(kFrame);
  }
  EXPECT_TRUE(AtRest(*buttons[1])) << "before 6 s";
  runtime.StepFrames(6);
  EXPECT_FALSE(AtRest(*buttons[1])) << "at 6 s";
}

TEST_F(PunchScaleGroupTest, AGroupShownAgainStartsItsPauseOver) {
  Open([this](PunchScaleGroup& punching) {
    punching._punchObjects = {engine::MakeRef(*buttons[0])};
  });
  runtime.StepFrames(2 * 60);
  group->GetNode().SetActive(false);
  runtime.StepFrames(5 * 60);
  EXPECT_TRUE(AtRest(*buttons[0])) << "hidden, it punches nothing";
  group->GetNode().SetActive(true);
  runtime.StepFrames(3 * 60 - 3);
  EXPECT_TRUE(AtRest(*buttons[0]));
  runtime.StepFrames(6);
  EXPECT_FALSE(AtRest(*buttons[0])) << "3 s after it was shown";
}

}  // namespace
}  // namespace torchward
