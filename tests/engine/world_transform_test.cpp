/*
 * Builds chains of parent and child nodes from local positions, scales and turns about z, and
 * compares the last node's world values with ones worked out by hand. It then sets the world
 * position just read and checks that the node stays put, which tests the way back from world to
 * local.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine_test_support.h"

namespace torchward::engine {
namespace {

using testing::SceneFixture;

// One level of a chain of nodes, the top first.
struct Level {
  Vec3 position;
  // Defaults that change nothing, so a row may give only a position.
  Vec3 scale{1, 1, 1};
  float angle = 0;  // about z, in degrees
};

struct Case {
  const char* what;
  std::vector<Level> chain;
  Vec3 position;  // of the last node, in the world
  // Only x and y are compared; the z given here is not checked.
  Vec3 scale;
  float angle;
};

TEST(WorldTransform, TheLastNodeOfAChainIsPlacedThroughEveryParent) {
  // An offset is scaled by the parent, then turned, then added to the parent's position. In the
  // last case (1, 0) doubles to (2, 0), turns by 180 degrees to (-2, 0), and with (1, 1) added
  // ends at (-1, 1).
  const Case cases[] = {
      {"a top node is where it says", {{{3, 4, 5}, {2, 2, 1}, 30}}, {3, 4, 5}, {2, 2, 1}, 30},
      {"parents add up", {{{1, 2, 0}}, {{10, 20, 1}}, {{-1, -2, 0}}}, {10, 20, 1}, {1, 1, 1}, 0},
      {"a parent's scale stretches the offset",
       {{{1, 1, 0}, {2, 3, 1}}, {{5, 5, 2}, {0.5F, 1, 1}}},
       {11, 16, 2},
       {1, 3, 1},
       0},
      {"a quarter turn of the parent turns the offset",
       {{{0, 0, 0}, {1, 1, 1}, 90}, {{2, 0, 0}}},
       {0, 2, 0},
       {1, 1, 1},
       90},
      {"turns add up down the chain",
       {{{0, 0, 0}, {1, 1, 1}, 45}, {{0, 0, 0}, {1, 1, 1}, 45}, {{0, 3, 0}}},
       {-3, 0, 0},
       {1, 1, 1},
       90},
      {"a turn back to nothing leaves the offset as it is",
       {{{0, 0, 0}, {1, 1, 1}, 90}, {{0, 0, 0}, {1, 1, 1}, -90}, {{4, 1, 0}}},
       {4, 1, 0},
       {1, 1, 1},
       0},
      {"scale then turn", {{{1, 1, 0}, {2, 2, 1}, 180}, {{1, 0, 0}}}, {-1, 1, 0}, {2, 2, 1}, 180},
  };
  for (const Case& c : cases) {
    SceneFixture fixture;
    // Null makes the first level a top node; each later one becomes the child of the one before.
    Node* node = nullptr;
    for (const Level& level : c.chain) {
      node = &fixture.scene().CreateNode("level", node);
      node->SetLocalPosition(level.position);
      node->SetLocalScale(level.scale);
      node->SetLocalEulerAngles({0, 0, level.angle});
    }
    const Vec3 position = node->WorldPosition();
    // Positions go through the turns and may be off by rounding, while scale and angle must match
    // exactly.
    EXPECT_NEAR(position.x, c.position.x, 1e-5) << c.what;
    EXPECT_NEAR(position.y, c.position.y, 1e-5) << c.what;
    EXPECT_NEAR(position.z, c.position.z, 1e-5) << c.what;
    const Vec3 scale = node->WorldScale();
    EXPECT_EQ(scale.x, c.scale.x) << c.what;
    EXPECT_EQ(scale.y, c.scale.y) << c.what;
    EXPECT_EQ(node->WorldEulerAngles().z, c.angle) << c.what;
    // Putting it back where it is must not move it.
    node->SetWorldPosition(position);
    const Vec3 again = node->WorldPosition();
    EXPECT_NEAR(again.x, position.x, 1e-5) << c.what;
    EXPECT_NEAR(again.y, position.y, 1e-5) << c.what;
  }
}

}  // namespace
}  // namespace torchward::engine
