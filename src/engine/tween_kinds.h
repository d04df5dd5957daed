/*
 * Declares four concrete tweens that differ only in what they store at construction and how their
 * Apply uses it. Timing, easing and ending stay in the base class, which calls Apply with the live
 * target.
 */
#pragma once

#include <functional>
#include <vector>

#include "engine/math.h"
#include "engine/tween.h"

namespace torchward::engine {

// The tweens TweenManager makes. Each captures where its target starts when it is made.

enum class TweenProperty { kLocalPosition, kWorldPosition, kScale, kRotation };

class PropertyTween final : public Tween {
 public:
  PropertyTween(Node& node, TweenProperty property, Vec3 to, double duration);

 protected:
  void Apply(Node& target, float eased, float linear) override;

 private:
  TweenProperty property_;
  // Read once at construction, so a tween made before another one moves the node still starts from
  // the older value.
  Vec3 from_;
  Vec3 to_;
};

class ShakeTween final : public Tween {
 public:
  ShakeTween(Node& node, double duration, float strength, int vibrato, float randomness,
             bool snapping, bool fadeOut);

 protected:
  void Apply(Node& target, float eased, float linear) override;

 private:
  // The local position that every offset is added to; moves made by others during the shake are
  // overwritten.
  Vec3 origin_;
  std::vector<Vec3> offsets_;  // the shake's corners; the last one is back at the origin
  bool snapping_;
};

class PunchTween final : public Tween {
 public:
  PunchTween(Node& node, Vec3 punch, double duration, int vibrato, float elasticity);

 protected:
  void Apply(Node& target, float eased, float linear) override;

 private:
  Vec3 origin_;
  Vec3 punch_;
  float cycles_;
  float elasticity_;
};

// Writes nothing to the owner node, which only bounds the tween's lifetime.
class ValueTween final : public Tween {
 public:
  ValueTween(Node& owner, float from, float to, double duration,
             std::function<void(float)> onUpdate);

 protected:
  void Apply(Node& target, float eased, float linear) override;

 private:
  float from_;
  float to_;
  std::function<void(float)> onUpdate_;
};

}  // namespace torchward::engine
