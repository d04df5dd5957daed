#pragma once

#include "engine/ui/button_press_observer.h"

namespace torchward::engine {
class Runtime;
}  // namespace torchward::engine

namespace torchward {

// Every button press clicks: one of the "ui_click" clips through the screen's AudioManager, at
// a random pitch so that a run of presses is never one sound over and over. A screen with no
// AudioManager presses silently.
class ButtonClickSound final : public engine::ButtonPressObserver {
 public:
  static constexpr const char* kPrefix = "ui_click";

  // Gives the runtime one, unless it has a press observer already.
  static void Install(engine::Runtime& runtime);

  void ButtonPressed(engine::Button& button) override;
};

}  // namespace torchward
