/*
 * Turns polled touch and mouse input into a pair of press and release callbacks. Update first ends
 * the press it is tracking and only then looks for a new one, so a release is reported before the
 * next press. One finger is followed by its id, and a mouse click is held in a flag until the next
 * Update.
 */
#include "screens/widgets/hold_to_click.h"

#include <algorithm>

#include "engine/input.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/click_dispatch.h"

namespace torchward {

void HoldToClick::OnPointerDown() {
  pointerDown = true;
  if (onPressed) {
    onPressed();
  }
  engine::Log::Plain("OnPointerDown");
}

void HoldToClick::OnPointerUp() {
  // The callback runs before the state is cleared, so it can still read pointerDown and the timer.
  if (onReleased) {
    onReleased();
  }
  pointerDown = false;
  pointerDownTimer = 0;
  engine::Log::Plain("OnPointerUp");
}

void HoldToClick::Reset() {
  pointerDown = false;
  pointerDownTimer = 0;
}

bool HoldToClick::Hits(engine::Vec2 screenPoint) const {
  const engine::Vec2 world = GetRuntime().GetCamera().ScreenToWorld(screenPoint);
  // The climb from the topmost click target to its parents lets a press on a child count, while a
  // control covering this one keeps the press for itself.
  for (const engine::Node* node = engine::FindClickTarget(GetScene(), world); node != nullptr;
       node = node->Parent()) {
    if (node == &GetNode()) {
      return true;
    }
  }
  return false;
}

void HoldToClick::Update() {
  const engine::Input& input = GetRuntime().GetInput();
  if (touch_) {
    const auto& touches = input.Touches();
    const auto held = std::find_if(touches.begin(), touches.end(),
                                   [this](const engine::Touch& t) { return t.id == *touch_; });
    // A touch that begins again under the held id is a new one, so the old press ends here and the
    // loop below may take the new one in the same frame.
    if (held == touches.end() || held->phase == engine::TouchPhase::kEnded ||
        held->phase == engine::TouchPhase::kCanceled || held->phase == engine::TouchPhase::kBegan) {
      touch_.reset();
      OnPointerUp();
    }
  }
  if (mousePressed_) {
    mousePressed_ = false;
    OnPointerUp();
  }
  if (!touch_) {
    for (const engine::Touch& touch : input.Touches()) {
      if (touch.phase == engine::TouchPhase::kBegan && Hits(touch.position)) {
        touch_ = touch.id;
        OnPointerDown();
        // Only one finger is taken, and returning also keeps the mouse check from pressing a
        // second time in this frame.
        return;
      }
    }
  }
  if (!touch_ && input.MouseButtonDown() && Hits(input.MousePosition())) {
    mousePressed_ = true;
    OnPointerDown();
  }
}

void HoldToClick::OnDisable() {
  // A control hidden while held lets go without firing: nothing saw the release.
  touch_.reset();
  mousePressed_ = false;
}

}  // namespace torchward
