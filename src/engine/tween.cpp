/*
 * Steps a tween through its life: each Advance adds elapsed time, applies the eased progress to
 * the target and, at full progress, runs the completion action.
 */
#include "engine/tween.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/log.h"

namespace torchward::engine {

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
  onComplete_ = std::move(action);
  return *this;
}

bool Tween::Advance(double deltaTime) {
  if (killed_ || completed_) {
    return false;
  }
  Node* target = Target();
  if (target == nullptr) {
    killed_ = true;
    return false;
  }
  elapsed_ += deltaTime;
  // A duration of 0 or less finishes on the first step and avoids a division by zero.
  const float linear =
      duration_ <= 0 ? 1.0f : static_cast<float>(std::min(1.0, elapsed_ / duration_));
  try {
    Apply(*target, ApplyEase(ease_, linear), linear);
  } catch (const std::exception& e) {
    Log::Error(std::string("A tween's update failed: ") + e.what());
    killed_ = true;
    return false;
  }
  if (linear < 1.0f) {
    return true;
  }
  // Set before the action runs, so the action already sees this tween as complete.
  completed_ = true;
  if (onComplete_) {
    try {
      onComplete_();
    } catch (const std::exception& e) {
      Log::Error(std::string("A tween's completion action failed: ") + e.what());
    }
  }
  return false;
}

}  // namespace torchward::engine
