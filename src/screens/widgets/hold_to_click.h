#pragma once

#include <functional>
#include <optional>

#include "engine/component.h"
#include "engine/math.h"

namespace torchward {

// Relays the press and the release of a control as two events, for controls that act while
// they are held. A finger that touches the control presses it and lifting it releases it; a
// mouse click, which this game sees as one moment, presses it and releases it a frame later.
class HoldToClick : public engine::Component {
 public:
  bool pointerDown = false;
  float pointerDownTimer = 0;
  std::function<void()> onPressed;
  std::function<void()> onReleased;

  void OnPointerDown();
  void OnPointerUp();
  void Reset();

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  // Whether the screen point lands on this control (or a control inside it).
  bool Hits(engine::Vec2 screenPoint) const;

  std::optional<int> touch_;
  bool mousePressed_ = false;
};

}  // namespace torchward
