#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace torchward {

namespace engine {
class Button;
class InputField;
class Node;
}  // namespace engine

// One control the keys reach: a button, pressed as a click presses it, or a text entry, which
// the keys type into. Exactly one of `button` and `field` is set.
struct KeyControl {
  engine::Node* node = nullptr;
  engine::Button* button = nullptr;
  engine::InputField* field = nullptr;
  std::size_t built = 0;  // its place in the order the screen built its controls
};

namespace keyboard_controls {

// The controls of `scope` (itself included) that a click would reach now, in reading order:
// rows from the top, each row from the left. `held`, the highlighted control, stays among them
// while it is shown but locked for a moment (the hero selection's arrows while the hero
// changes, a spent button), so the highlight neither jumps to another control nor presses one.
std::vector<KeyControl> InReadingOrder(const engine::Node& scope,
                                       const engine::Node* held = nullptr);
// The same from a scope's candidates (see KeyControlIndex), so that the tree is not walked.
std::vector<KeyControl> InReadingOrder(const std::vector<KeyControl>& candidates,
                                       const engine::Node* held = nullptr);

// Where the highlight starts in a scope: its first text entry (a panel with one is there to be
// typed in), else the first control built, so a screen's builder chooses what Enter does.
// None when there are no controls.
std::optional<std::size_t> DefaultIndex(const std::vector<KeyControl>& controls);

// The control that answers "leave": the first, in reading order, of the buttons its screen
// marked as a way out (the panel's close, a message's "Ok", the way back to the menu). None
// when the scope has no way out (the language choice).
const KeyControl* Leave(const std::vector<KeyControl>& controls);

}  // namespace keyboard_controls
}  // namespace torchward
