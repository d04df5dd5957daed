#pragma once

#include <string>

#include "engine/color.h"
#include "engine/math.h"

namespace torchward::engine {
class Button;
class Label;
class Node;
class Scene;
}  // namespace torchward::engine

// The menu's modal panels, on top of screen_nodes.
namespace torchward::menu_nodes {

struct Modal {
  // The full-screen shade, tagged "Panel", hidden at first; it catches the clicks meant for the
  // screen beneath.
  engine::Node& shade;
  // The dialog's card in the middle, where its contents go.
  engine::Node& card;
};
Modal ModalPanel(engine::Scene& scene, const std::string& name, engine::Vec2 cardSize,
                 int sortingOrder);

// Hides the node it is given when pressed.
void ClosesOnPress(engine::Button& button, engine::Node& panel);

}  // namespace torchward::menu_nodes
