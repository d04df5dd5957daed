#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/tween.h"

namespace torchward::engine {

class CanvasGroup;
class Node;

using TweenHandle = std::shared_ptr<Tween>;

// Makes and advances every tween of the game, once per frame on game time. Tweens made during
// the pass (a completion action chaining the next move) start advancing on the next frame.
class TweenManager {
 public:
  // Position, rotation (Euler degrees) and scale are the node's local ones.
  TweenHandle Move(Node& node, Vec3 to, double duration);
  TweenHandle MoveWorld(Node& node, Vec3 to, double duration);
  TweenHandle Scale(Node& node, Vec3 to, double duration);
  TweenHandle Rotate(Node& node, Vec3 to, double duration);
  // Shakes the position around where it is and settles back there. vibrato: shakes per
  // second; randomness: how far, in degrees, each shake may turn from the opposite direction.
  TweenHandle ShakePosition(Node& node, double duration, float strength = 1, int vibrato = 10,
                            float randomness = 90, bool snapping = false, bool fadeOut = true);
  // Pushes the scale by punch and lets it spring back; elasticity 0 to 1 scales the swing
  // below the original scale.
  TweenHandle PunchScale(Node& node, Vec3 punch, double duration, int vibrato = 10,
                         float elasticity = 1);
  TweenHandle Fade(CanvasGroup& group, float to, double duration);
  // Calls onUpdate with a value from `from` to `to`; it dies with the owner node.
  TweenHandle Value(Node& owner, float from, float to, double duration,
                    std::function<void(float)> onUpdate);

  // Kills every tween whose target is the node (OnComplete does not run).
  void KillAll(const Node& node);
  std::size_t ActiveCount() const;
  void Advance(double deltaTime);

 private:
  TweenHandle Add(std::shared_ptr<Tween> tween);

  std::vector<std::shared_ptr<Tween>> tweens_;
};

}  // namespace torchward::engine
