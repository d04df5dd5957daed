#pragma once

#include <functional>
#include <utility>

#include "engine/ease.h"
#include "engine/life_token.h"

namespace torchward::engine {

class Node;

// One running tween on game time. It dies with its target node, without calling OnComplete.
// Setters return the tween so calls chain: tweens.Move(node, to, 0.5)->OnComplete(...).
class Tween {
 public:
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  Tween& SetEase(Ease ease);
  Tween& OnComplete(std::function<void()> action);
  // Stops the tween where it is; OnComplete does not run.
  void Kill() { killed_ = true; }
  bool IsActive() const { return !killed_ && !completed_; }
  bool IsComplete() const { return completed_; }
  double Duration() const { return duration_; }

 protected:
  Tween(WeakRef<Node> target, double duration) : target_(std::move(target)), duration_(duration) {}
  Node* Target() const { return target_.Get(); }
  // Shows the tween at eased progress `eased`; `linear` is the raw progress from 0 to 1.
  virtual void Apply(Node& target, float eased, float linear) = 0;

 private:
  friend class TweenManager;
  // Moves the tween on; returns false once it is over (completed, killed or orphaned).
  bool Advance(double deltaTime);

  WeakRef<Node> target_;
  double duration_;
  double elapsed_ = 0;
  Ease ease_ = Ease::kOutQuad;
  std::function<void()> onComplete_;
  bool killed_ = false;
  bool completed_ = false;
};

}  // namespace torchward::engine
