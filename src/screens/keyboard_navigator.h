#pragma once

#include <cstddef>

#include "engine/component.h"
#include "engine/life_token.h"

namespace torchward {

namespace engine {
class Button;
class Node;
}  // namespace engine

// Lets a screen be played with the keys alone: while a panel is up (or on a screen without a
// board), Left/Right or Tab move a visible highlight over its controls, Enter or Space press
// the highlighted one (the highlight shows once the keys are used), and Escape answers "leave"
// ("NoGrabbingWeapon", or the panel's "Close..." control; on a screen, the way back to the
// menu). On the board with no panel up, the arrow keys belong to the board and Escape offers to
// give up the run. While a text entry is being edited the keys are the typing's.
class KeyboardNavigator : public engine::Component {
 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Node* Scope() const;
  void Highlight(engine::Button* button);

  engine::WeakRef<engine::Node> scope_;
  std::size_t index_ = 0;
  engine::WeakRef<engine::Node> highlight_;
  // A text entry was being edited at the last frame: the Enter that ends the editing is not
  // also a press.
  bool typing_ = false;
};

}  // namespace torchward
