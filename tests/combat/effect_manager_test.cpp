// Slash effects: where an instance appears, its random turn, its life of 0.75 s, several at
// once, and the scene's own templates.
#include "combat/effect_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/engine_test_support.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/scene.h"

namespace torchward {
namespace {

// Plays slash effects in a test scene and steps its frames to see when the nodes come and go. Two
// views are compared: the nodes found in the scene and the manager's own live count, which should
// agree once an effect's time is up. The manager is a shared instance, fetched after the scene
// fixture is built.
class EffectManagerTest : public ::testing::Test {
 protected:
  // Live top-level nodes of that name.
  int Count(const std::string& name) {
    int count = 0;
    for (const auto& node : world.scene().Root().Children()) {
      count += !node->IsDestroyed() && node->Name() == name ? 1 : 0;
    }
    return count;
  }
  void Seconds(double seconds) {
    // Time is counted in frames at 60 a second, so 0.7 s is 42 frames. Rounding keeps a product
    // just under a whole number from losing a frame.
    world.runtime.StepFrames(static_cast<int>(std::lround(seconds * 60)));
  }

  engine::testing::SceneFixture world;
  EffectManager& effects = EffectManager::Instance();
};

TEST_F(EffectManagerTest, AnEffectAppearsOverTheCardAndIsGoneAfterThreeQuartersOfASecond) {
  struct Case {
    bool fire;
    const char* name;
    float depth;
  };
  for (const Case& c : {Case{false, "SlashEffect", -1}, Case{true, "SlashFireEffect", -3}}) {
    SCOPED_TRACE(c.name);
    c.fire ? effects.PlaySlashFireEffect({120, -85}) : effects.PlaySlashEffect({120, -85});
    engine::Node* effect = world.scene().FindByName(c.name);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->WorldPosition().x, 120);
    EXPECT_EQ(effect->WorldPosition().y, -85);
    EXPECT_EQ(effect->WorldPosition().z, c.depth);
    EXPECT_EQ(effects.LiveEffectCount(), 1);
    Seconds(0.7);
    EXPECT_EQ(Count(c.name), 1);
    // Now 48 frames have passed, beyond the 45 that make 0.75 s.
    Seconds(0.1);
    EXPECT_EQ(Count(c.name), 0);
    EXPECT_EQ(effects.LiveEffectCount(), 0);
  }
}

TEST_F(EffectManagerTest, EachOfSeveralEffectsLivesItsOwnTime) {
  for (int i = 0; i < 3; ++i) {
    effects.PlaySlashEffect({static_cast<float>(i) * 100, 0});
  }
  Seconds(0.5);
  effects.PlaySlashFireEffect({0, 0});
  effects.PlaySlashFireEffect({100, 0});
  EXPECT_EQ(effects.LiveEffectCount(), 5);
  // The plain slashes are now 0.8 s old and gone, the fire ones 0.3 s old.
  Seconds(0.3);
  EXPECT_EQ(Count("SlashEffect"), 0);
  EXPECT_EQ(Count("SlashFireEffect"), 2);
  EXPECT_EQ(effects.LiveEffectCount(), 2);
  Seconds(0.5);
  EXPECT_EQ(Count("SlashFireEffect"), 0);
  EXPECT_EQ(effects.LiveEffectCount(), 0);
}

// The turn is looks only: whole degrees from 0 to 249, drawn from the visual source so the
// game's own random source deals the same run with or without effects.
TEST_F(EffectManagerTest, TurnsAreWholeDegreesThatLeaveTheGamesRandomSourceAlone) {
  world.runtime.GetRandom().Seed(7);
  // Both start outside the possible turns, so the first draw replaces them.
  float lowest = 360;
  float highest = -1;
  for (int i = 0; i < 400; ++i) {
    effects.PlaySlashEffect({0, 0});
    // No frames are stepped in this loop, so nothing expires and the last child is the newest
    // effect.
    const float turn = world.scene().Root().Children().back()->LocalEulerAngles().z;
    EXPECT_EQ(turn, std::floor(turn));
    lowest = std::min(lowest, turn);
    highest = std::max(highest, turn);
  }
  EXPECT_GE(lowest, 0);
  EXPECT_LE(highest, 249);
  EXPECT_LT(lowest, 10);
  EXPECT_GT(highest, 239);
  engine::Random expected(7);
  // A fresh source with the same seed gives the same first number only if no effect drew from the
  // game's source.
  EXPECT_EQ(world.runtime.GetRandom().Range(0, 1'000'000), expected.Range(0, 1'000'000));
}

TEST_F(EffectManagerTest, TheScenesTemplatesAreUsedWhenSet) {
  effects.SlashEffect = {"ClawMarks", [](engine::Node& node) { node.AddChild("Spark"); }};
  effects.PlaySlashEffect({10, 10});
  effects.PlaySlashFireEffect({10, 10});
  engine::Node* claw = world.scene().FindByName("ClawMarks");
  ASSERT_NE(claw, nullptr);
  // The child proves that the template's function ran on the new node.
  EXPECT_NE(claw->FindChild("Spark"), nullptr);
  EXPECT_EQ(Count("SlashEffect"), 0);
  EXPECT_EQ(Count("SlashFireEffect"), 1) << "the fire slash keeps its default";
  // A template set by the scene gets the same 0.75 s of life.
  Seconds(0.8);
  EXPECT_EQ(Count("ClawMarks"), 0);
}

}  // namespace
}  // namespace torchward
