#pragma once

#include <string>

#include "engine/color.h"
#include "engine/math.h"
#include "screens/widgets/menu_text.h"

namespace torchward::engine {
class Button;
class Label;
class Node;
class Scene;
}  // namespace torchward::engine

// The node builders of the menu's screens on top of screen_nodes: texts and buttons whose words
// follow the profile's language, and modal panels.
namespace torchward::menu_nodes {

engine::Label& WordText(engine::Scene& scene, const std::string& name, MenuWord word, int fontSize,
                        engine::Color color, engine::Vec2 position, engine::Vec2 size,
                        engine::Node* parent = nullptr);
// A text button whose caption is the word, in `fontSize`.
engine::Button& WordButton(engine::Scene& scene, const std::string& name, MenuWord word,
                           engine::Vec2 position, engine::Vec2 size, engine::Color color,
                           engine::Node* parent = nullptr, int fontSize = 36);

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
