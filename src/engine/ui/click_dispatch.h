#pragma once

#include "engine/math.h"

namespace torchward::engine {

class Button;
class Input;
class Node;
class Scene;

// The top-most on-screen control under a world point: a node with a Button or an InputField,
// or a picture that catches clicks (so a panel shields the buttons below it). None when
// nothing is there.
Node* FindClickTarget(const Scene& scene, Vec2 worldPoint);
// The button a click at a world point presses: the nearest one at or above the click target,
// unless a text field comes first. None when the click presses no button.
Button* FindClickedButton(const Scene& scene, Vec2 worldPoint);

// Sends this frame's mouse press and new touches to the buttons and text fields under them; a
// click that reaches no text field ends the editing of the focused one.
void DispatchClicks(Scene& scene, const Input& input);

}  // namespace torchward::engine
