/*
 * Builds the concrete tweens, keeps them in one list and steps that list in the order they were
 * added. Each factory method goes through Add, which shares the tween between the list and the
 * caller's handle. Killing or completing only marks a tween; the entry leaves the list at the end
 * of the next Advance pass.
 */
#include "engine/tween_manager.h"

#include <algorithm>

#include "engine/node.h"
#include "engine/tween_kinds.h"
#include "engine/ui/canvas_group.h"

namespace torchward::engine {

TweenHandle TweenManager::Add(std::shared_ptr<Tween> tween) {
  // The list owns a share too, so a caller may drop the handle and the tween still runs.
  tweens_.push_back(tween);
  return tween;
}

TweenHandle TweenManager::Move(Node& node, Vec3 to, double duration) {
  return Add(std::make_shared<PropertyTween>(node, TweenProperty::kLocalPosition, to, duration));
}

TweenHandle TweenManager::MoveWorld(Node& node, Vec3 to, double duration) {
  return Add(std::make_shared<PropertyTween>(node, TweenProperty::kWorldPosition, to, duration));
}

TweenHandle TweenManager::Scale(Node& node, Vec3 to, double duration) {
  return Add(std::make_shared<PropertyTween>(node, TweenProperty::kScale, to, duration));
}

TweenHandle TweenManager::Rotate(Node& node, Vec3 to, double duration) {
  return Add(std::make_shared<PropertyTween>(node, TweenProperty::kRotation, to, duration));
}

TweenHandle TweenManager::ShakePosition(Node& node, double duration, float strength, int vibrato,
                                        float randomness, bool snapping, bool fadeOut) {
  return Add(std::make_shared<ShakeTween>(node, duration, strength, vibrato, randomness, snapping,
                                          fadeOut));
}

TweenHandle TweenManager::PunchScale(Node& node, Vec3 punch, double duration, int vibrato,
                                     float elasticity) {
  return Add(std::make_shared<PunchTween>(node, punch, duration, vibrato, elasticity));
}

TweenHandle TweenManager::Fade(CanvasGroup& group, float to, double duration) {
  // The tween itself follows the group's node, but the group component can go before that node
  // does, so the callback holds a weak reference and checks it on each update.
  WeakRef<CanvasGroup> target = MakeRef(group);
  return Add(std::make_shared<ValueTween>(group.GetNode(), group.Alpha(), to, duration,
                                          [target](float alpha) {
                                            if (CanvasGroup* live = target.Get()) {
                                              live->SetAlpha(alpha);
                                            }
                                          }));
}

TweenHandle TweenManager::Value(Node& owner, float from, float to, double duration,
                                std::function<void(float)> onUpdate) {
  return Add(std::make_shared<ValueTween>(owner, from, to, duration, std::move(onUpdate)));
}

// Marks tweens without erasing them, so a completion action can call this while Advance is walking
// the list. Fades match as well, since their target is the group's node.
void TweenManager::KillAll(const Node& node) {
  for (const auto& tween : tweens_) {
    if (tween->Target() == &node) {
      tween->Kill();
    }
  }
}

std::size_t TweenManager::ActiveCount() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->IsActive(); }));
}

void TweenManager::Advance(double deltaTime) {
  // Fixed before the loop, so tweens appended during the pass wait for the next one. Entries are
  // not erased until the loop ends, which keeps every index below this count valid.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Hold a reference: a completion action may add tweens and move the vector.
    const std::shared_ptr<Tween> tween = tweens_[i];
    tween->Advance(deltaTime);
  }
  std::erase_if(tweens_, [](const auto& tween) { return !tween->IsActive(); });
}

}  // namespace torchward::engine
