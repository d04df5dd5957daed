#pragma once

namespace torchward::engine {

class Button;

// Told of every press that reaches a button, however it was made (a tap, a click, a key, a
// script), just before the button's own listeners run: the one place for what every press
// shares, such as its sound. A runtime service; with none provided a press is only its
// listeners.
class ButtonPressObserver {
 public:
  virtual ~ButtonPressObserver() = default;
  virtual void ButtonPressed(Button& button) = 0;
};

}  // namespace torchward::engine
