/*
 * Checks the mapping between screen and world and the picking of colliders that rests on it. The
 * ray tests place boxes in world units, turn a world point into a screen point with the fixture's
 * camera, and ask the scene which node lies there. The winner depends on sorting order first and
 * tree order after that, so the order in which boxes are created matters.
 */
#include <gtest/gtest.h>

#include "engine/box_collider.h"
#include "engine_test_support.h"

namespace torchward::engine {
namespace {

using testing::SceneFixture;

Node& AddBox(Scene& scene, const char* name, const char* tag, Vec3 position, Vec2 size,
             Node* parent = nullptr) {
  // With no parent given, the node is created without one. Position is relative to the parent, and
  // the box is centred on it.
  Node& node = scene.CreateNode(name, parent);
  node.SetTag(tag);
  node.SetLocalPosition(position);
  node.SetSize(size);
  node.AddComponent<BoxCollider>();
  return node;
}

TEST(Camera, MapsScreenToWorldWithLetterboxing) {
  Camera camera;
  camera.SetScreenSize({1080, 1920});
  // The view is 540 by 960 world units, so this screen has a scale of 2: the corner lies at -540 /
  // 2 = -270 and -960 / 2 = -480.
  EXPECT_EQ(camera.ScreenToWorld({540, 960}), (Vec2{0, 0}));
  EXPECT_EQ(camera.ScreenToWorld({0, 0}), (Vec2{-270, -480}));
  // The height limits the scale to 960 / 960 = 1, so the view is 540 wide and each bar is (1000 -
  // 540) / 2 = 230.
  camera.SetScreenSize({1000, 960});  // wider than tall: bars left and right
  EXPECT_FLOAT_EQ(camera.Scale(), 1);
  EXPECT_EQ(camera.Offset(), (Vec2{230, 0}));
  EXPECT_EQ(camera.ScreenToWorld({230, 0}), (Vec2{-270, -480}));
  EXPECT_EQ(camera.WorldToScreen({0, 0}), (Vec2{500, 480}));
}

TEST(RayTest, PicksTheTopMostColliderUnderThePoint) {
  SceneFixture f;
  Scene& scene = f.scene();
  AddBox(scene, "board", "Board", {0, 0, 0}, {500, 500});
  Node& card = AddBox(scene, "card", "Card", {100, 100, 0}, {100, 140});
  // The point lies in both boxes: the card spans 50 to 150 by 30 to 170, the board -250 to 250
  // both ways.
  const Vec2 onCard = f.runtime.GetCamera().WorldToScreen({120, 60});

  auto hit = scene.RayTest(onCard);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->node, &card);
  EXPECT_EQ(hit->tag, "Card");

  // A higher sorting order wins even when it comes earlier in the tree.
  scene.FindByName("board")->SetSortingOrder(5);
  EXPECT_EQ(scene.RayTest(onCard)->tag, "Board");
  scene.FindByName("board")->SetSortingOrder(0);

  // Off every collider; an inactive or destroyed node is never hit.
  EXPECT_FALSE(scene.RayTest(f.runtime.GetCamera().WorldToScreen({400, 400})));
  card.SetActive(false);
  EXPECT_EQ(scene.RayTest(onCard)->tag, "Board");
  card.SetActive(true);
  scene.Destroy(card);
  EXPECT_EQ(scene.RayTest(onCard)->tag, "Board");
}

TEST(RayTest, SeesCollidersAddedOrRemovedSinceTheLastTest) {
  SceneFixture f;
  Scene& scene = f.scene();
  AddBox(scene, "board", "Board", {0, 0, 0}, {500, 500});
  const Vec2 onCard = f.runtime.GetCamera().WorldToScreen({120, 60});
  // Asking before the card exists matters: whatever the scene remembers from this test must be
  // renewed for the next.
  EXPECT_EQ(scene.RayTest(onCard)->tag, "Board");

  Node& card = AddBox(scene, "card", "Card", {100, 100, 0}, {100, 140});
  EXPECT_EQ(scene.RayTest(onCard)->node, &card);
  scene.Destroy(*card.GetComponent<BoxCollider>());
  EXPECT_EQ(scene.RayTest(onCard)->tag, "Board");
  f.Frames(1);  // the collider is gone for good
  EXPECT_EQ(scene.RayTest(onCard)->tag, "Board");

  // A child under a higher parent is drawn over a later node of a lower order.
  Node& panel = AddBox(scene, "panel", "Panel", {0, 0, 0}, {10, 10});
  // The button takes this order from its parent, so 3 beats the later node's 2. The panel itself
  // is too small to reach the point.
  panel.SetSortingOrder(3);
  Node& button = AddBox(scene, "button", "Button", {120, 60, 0}, {40, 40}, &panel);
  AddBox(scene, "later", "Later", {120, 60, 0}, {40, 40}).SetSortingOrder(2);
  EXPECT_EQ(scene.RayTest(onCard)->node, &button);
}

TEST(RayTest, AMinimisedWindowHitsNothing) {
  SceneFixture f;
  AddBox(f.scene(), "card", "Card", {0, 0, 0}, {100, 140});
  // A screen without size has no usable scale, so even the point at the card's centre must give no
  // hit.
  f.runtime.GetCamera().SetScreenSize({0, 0});
  EXPECT_FALSE(f.scene().RayTest({0, 0}));
}

TEST(RayTest, FollowsParentScaleAndPosition) {
  SceneFixture f;
  Node& board = f.scene().CreateNode("board");
  board.SetLocalPosition({-100, 0, 0});
  board.SetLocalScale({2, 2, 1});
  AddBox(f.scene(), "card", "Card", {50, 0, 0}, {20, 20}, &board);  // world centre (0, 0), 40 wide
  const Camera& camera = f.runtime.GetCamera();
  // The half width is 20 * 2 / 2 = 20 around -100 + 2 * 50 = 0, so 19 is inside and 21 outside.
  EXPECT_TRUE(f.scene().RayTest(camera.WorldToScreen({19, 19})));
  EXPECT_FALSE(f.scene().RayTest(camera.WorldToScreen({21, 0})));
}

}  // namespace
}  // namespace torchward::engine
