/*
 * Runs tweens frame by frame and checks where they are on the way, where they land and whether
 * their completion is called. A frame is 1/60 s, so 0.5 s means 30 frames and the tests can stop
 * just before or exactly at the end. A tween that is killed or loses its target ends without
 * calling its completion.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/random.h"
#include "engine/ui/canvas_group.h"
#include "engine_test_support.h"

namespace torchward::engine {
namespace {

using testing::SceneFixture;

TEST(Tween, MoveReachesItsTargetOnTimeAndThenCompletes) {
  SceneFixture f;
  Node& node = f.scene().CreateNode("card");
  int completions = 0;
  f.runtime.Tweens().Move(node, {100, 50, 0}, 0.5)->OnComplete([&] { ++completions; });
  f.Frames(15);
  EXPECT_GT(node.LocalPosition().x, 50) << "out-quad is past halfway at half time";
  EXPECT_LT(node.LocalPosition().x, 100);
  EXPECT_EQ(completions, 0);
  f.Frames(15);
  EXPECT_EQ(node.LocalPosition(), (Vec3{100, 50, 0}));
  EXPECT_EQ(completions, 1);
  f.Frames(5);
  // The extra frames show that completion is not called again once the tween has ended.
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(f.runtime.Tweens().ActiveCount(), 0u);
}

TEST(Tween, CompletionMayChainTheNextTween) {
  SceneFixture f;
  Node& card = f.scene().CreateNode("card");
  TweenManager& tweens = f.runtime.Tweens();
  bool back = false;
  // The second tween is added from inside the first one's completion, while the manager is still
  // busy with its tweens.
  tweens.Rotate(card, {0, 180, 0}, 0.5)->OnComplete([&] {
    tweens.Rotate(card, {0, 0, 0}, 0.5)->OnComplete([&] { back = true; });
  });
  f.Frames(30);
  EXPECT_FLOAT_EQ(card.LocalEulerAngles().y, 180);
  // One frame more than the 30 the second turn needs, which leaves room for when a chained tween
  // takes its first step.
  f.Frames(31);
  EXPECT_TRUE(back);
  EXPECT_FLOAT_EQ(card.LocalEulerAngles().y, 0);
}

TEST(Tween, DiesWithItsTargetWithoutCompleting) {
  SceneFixture f;
  Node& node = f.scene().CreateNode("card");
  bool completed = false;
  f.runtime.Tweens().Scale(node, {2, 2, 2}, 0.5)->OnComplete([&] { completed = true; });
  f.runtime.Tweens().PunchScale(node, {0.3f, 0.3f, 0}, 0.5);
  f.Frames(5);
  f.scene().Destroy(node);
  // Both tweens had 25 frames left, so 40 would have completed them.
  f.Frames(40);
  EXPECT_FALSE(completed);
  EXPECT_EQ(f.runtime.Tweens().ActiveCount(), 0u);
}

TEST(Tween, ShakeAndPunchReturnToWhereTheyStarted) {
  SceneFixture f;
  // A fixed seed, so that the bounds checked below do not depend on chance.
  f.runtime.VisualRandom().Seed(7);
  Node& node = f.scene().CreateNode("card");
  node.SetLocalPosition({10, 20, 0});
  node.SetLocalScale({1, 1, 1});
  f.runtime.Tweens().ShakePosition(node, 0.5, 8, 20, 90, false, true);
  f.runtime.Tweens().PunchScale(node, {0.5f, 0.5f, 0}, 0.5, 10, 1);
  float furthest = 0;
  float largest = 0;
  // Watches 29 of the 30 frames. The last one is stepped separately, because that is where both
  // values must be back exactly.
  for (int i = 0; i < 29; ++i) {
    f.Frames(1);
    furthest = std::max(furthest, (node.LocalPosition() - Vec3{10, 20, 0}).Length());
    largest = std::max(largest, node.LocalScale().x);
  }
  EXPECT_GT(furthest, 1.0f);
  // The strength is 8; the small excess allows for float rounding.
  EXPECT_LE(furthest, 8.01f);
  EXPECT_GT(largest, 1.1f);
  f.Frames(1);
  EXPECT_EQ(node.LocalPosition(), (Vec3{10, 20, 0}));
  EXPECT_EQ(node.LocalScale(), (Vec3{1, 1, 1}));
}

TEST(Tween, FadeAndValueTweens) {
  SceneFixture f;
  Node& panel = f.scene().CreateNode("panel");
  auto& group = panel.AddComponent<CanvasGroup>();
  // Starts outside the range 0 to 10, so it cannot pass for a value the tween has set.
  float seen = -1;
  f.runtime.Tweens().Fade(group, 0, 0.25)->SetEase(Ease::kLinear);
  f.runtime.Tweens().Value(panel, 0, 10, 0.25, [&](float v) { seen = v; });
  f.Frames(15);
  EXPECT_FLOAT_EQ(group.Alpha(), 0);
  EXPECT_FLOAT_EQ(seen, 10);
}

TEST(Tween, KillStopsWhereItIs) {
  SceneFixture f;
  Node& node = f.scene().CreateNode("card");
  bool completed = false;
  TweenHandle tween = f.runtime.Tweens().Move(node, {100, 0, 0}, 1.0);
  tween->OnComplete([&] { completed = true; });
  f.Frames(10);
  const Vec3 where = node.LocalPosition();
  tween->Kill();
  // 50 of the tween's 60 frames were left, so it would have arrived by now had it kept going.
  f.Frames(60);
  EXPECT_EQ(node.LocalPosition(), where);
  EXPECT_FALSE(completed);
}

}  // namespace
}  // namespace torchward::engine
