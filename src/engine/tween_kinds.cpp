/*
 * Turns the progress handed to Apply into node transforms or callback values. The constructors
 * record the starting state and precompute what the motion needs, so Apply derives each frame from
 * progress alone and adds nothing to the previous frame's result. Shakes and punches read the raw
 * progress and ignore the ease; property and value tweens use the eased one.
 */
#include "engine/tween_kinds.h"

#include <algorithm>
#include <cmath>

#include "engine/node.h"
#include "engine/random.h"
#include "engine/runtime.h"

namespace torchward::engine {
namespace {

Vec3 Read(const Node& node, TweenProperty property) {
  switch (property) {
    case TweenProperty::kLocalPosition:
      return node.LocalPosition();
    case TweenProperty::kWorldPosition:
      return node.WorldPosition();
    case TweenProperty::kScale:
      return node.LocalScale();
    case TweenProperty::kRotation:
      return node.LocalEulerAngles();
  }
  return {};
}

void Write(Node& node, TweenProperty property, Vec3 value) {
  switch (property) {
    case TweenProperty::kLocalPosition:
      node.SetLocalPosition(value);
      break;
    case TweenProperty::kWorldPosition:
      node.SetWorldPosition(value);
      break;
    case TweenProperty::kScale:
      node.SetLocalScale(value);
      break;
    case TweenProperty::kRotation:
      node.SetLocalEulerAngles(value);
      break;
  }
}

}  // namespace

PropertyTween::PropertyTween(Node& node, TweenProperty property, Vec3 to, double duration)
    : Tween(MakeRef(node), duration), property_(property), from_(Read(node, property)), to_(to) {}

void PropertyTween::Apply(Node& target, float eased, float /*linear*/) {
  Write(target, property_, Lerp(from_, to_, eased));
}

// Picks the whole path up front, so the shake consumes random numbers only here and Apply merely
// walks the stored corners.
ShakeTween::ShakeTween(Node& node, double duration, float strength, int vibrato, float randomness,
                       bool snapping, bool fadeOut)
    : Tween(MakeRef(node), duration), origin_(node.LocalPosition()), snapping_(snapping) {
  // For example, vibrato 10 over 0.5 seconds gives 5 corners: 4 random ones and the final return
  // to the origin. The minimum of 2 keeps at least one visible offset in very short shakes.
  const int corners = std::max(2, static_cast<int>(std::lround(vibrato * duration)));
  Random& random = Runtime::Current().VisualRandom();
  float angle = random.Range(0.0f, 360.0f);
  for (int i = 0; i < corners - 1; ++i) {
    // With 5 corners the fading strengths are 1, 0.8, 0.6 and 0.4.
    const float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(corners) : 1.0f;
    const float radians = angle * kDegreesToRadians;
    offsets_.push_back(
        {std::cos(radians) * strength * fade, std::sin(radians) * strength * fade, 0});
    // The next shake goes roughly the other way.
    const float turn = randomness > 0 ? random.Range(-randomness, randomness) : 0.0f;
    angle = angle + 180.0f + turn;
  }
  offsets_.push_back({});
}

void ShakeTween::Apply(Node& target, float /*eased*/, float linear) {
  // Shakes move at an even pace; easing them would bunch the shakes at one end.
  const float position = linear * static_cast<float>(offsets_.size());
  // With 5 corners, progress 0.5 gives position 2.5: halfway from corner 1 to corner 2. At
  // progress 1 the position equals the size, so the index is held to the last corner.
  const auto index = std::min(offsets_.size() - 1, static_cast<std::size_t>(position));
  const Vec3 previous = index == 0 ? Vec3{} : offsets_[index - 1];
  const float within = std::clamp(position - static_cast<float>(index), 0.0f, 1.0f);
  Vec3 offset = linear >= 1.0f ? Vec3{} : Lerp(previous, offsets_[index], within);
  if (snapping_) {
    offset = {std::round(offset.x), std::round(offset.y), std::round(offset.z)};
  }
  target.SetLocalPosition(origin_ + offset);
}

// Two units of vibrato times duration make one full swing up and down: vibrato 10 over 0.4 seconds
// gives 2 cycles. At least one cycle is kept.
PunchTween::PunchTween(Node& node, Vec3 punch, double duration, int vibrato, float elasticity)
    : Tween(MakeRef(node), duration),
      origin_(node.LocalScale()),
      punch_(punch),
      cycles_(std::max(1.0f, static_cast<float>(vibrato * duration) / 2.0f)),
      elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {}

void PunchTween::Apply(Node& target, float /*eased*/, float linear) {
  // Ends on the exact starting scale, free of rounding left over from the sine.
  if (linear >= 1.0f) {
    target.SetLocalScale(origin_);
    return;
  }
  constexpr float kTwoPi = 6.2831853f;
  float swing = std::sin(linear * cycles_ * kTwoPi);
  if (swing < 0) {
    swing *= elasticity_;
  }
  // The swing shrinks linearly to nothing: with one cycle, progress 0.25 is the sine's peak and
  // adds 0.75 of the punch.
  target.SetLocalScale(origin_ + punch_ * (swing * (1.0f - linear)));
}

ValueTween::ValueTween(Node& owner, float from, float to, double duration,
                       std::function<void(float)> onUpdate)
    : Tween(MakeRef(owner), duration), from_(from), to_(to), onUpdate_(std::move(onUpdate)) {}

void ValueTween::Apply(Node& /*target*/, float eased, float /*linear*/) {
  if (onUpdate_) {
    onUpdate_(Lerp(from_, to_, eased));
  }
}

}  // namespace torchward::engine
