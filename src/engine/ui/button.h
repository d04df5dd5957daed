#pragma once

#include <functional>
#include <vector>

#include "engine/component.h"

namespace torchward::engine {

// A control that runs its listeners when the player taps or clicks it (or when a headless
// script presses it). Clicks reach it only while it is interactable, active and not inside a
// locked canvas group.
class Button : public Component {
 public:
  using Listener = std::function<void()>;

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  // Whether it is the way out of the panel or screen it is on: the one the Escape key presses.
  // The screen that builds it says so.
  bool IsLeaveControl() const { return leave_; }
  void SetLeaveControl(bool leave) { leave_ = leave; }

  // Whether a click would reach it now.
  bool AcceptsClicks() const;
  // Runs the listeners if it accepts clicks; returns whether it did.
  bool Click();

 private:
  bool interactable_ = true;
  bool leave_ = false;
  std::vector<Listener> listeners_;
};

}  // namespace torchward::engine
