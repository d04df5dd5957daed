#pragma once

#include <string>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/life_token.h"
#include "engine/math.h"
#include "engine/node.h"
#include "profile/screen_text.h"

namespace torchward::engine {
class Button;
class Label;
class Scene;
}  // namespace torchward::engine

// The few kinds of node a screen is laid out from. Positions are local to the parent (the
// scene's 540x960 portrait world when none: origin at the centre, y growing downwards).
namespace torchward::screen_nodes {

// A plain coloured panel; `catchesClicks` makes it shield the controls below it.
engine::Node& Panel(engine::Scene& scene, const std::string& name, engine::Vec2 position,
                    engine::Vec2 size, engine::Color color, engine::Node* parent = nullptr,
                    bool catchesClicks = false);
// A picture by resource path that lets clicks through.
engine::Node& Picture(engine::Scene& scene, const std::string& name, const std::string& sprite,
                      engine::Vec2 position, engine::Vec2 size, engine::Node* parent = nullptr);
// A text the player reads: it follows the profile's language.
engine::Label& WordText(engine::Scene& scene, const std::string& name, ScreenWord word,
                        int fontSize, engine::Color color, engine::Vec2 position, engine::Vec2 size,
                        engine::Node* parent = nullptr);
// A coloured button with a bold caption child named "Label" in `fontSize`, following the
// profile's language.
engine::Button& WordButton(engine::Scene& scene, const std::string& name, ScreenWord word,
                           engine::Vec2 position, engine::Vec2 size, engine::Color color,
                           engine::Node* parent = nullptr, int fontSize = 36);
// A text or a button caption the same in every language: a mark, a number, a name the player
// typed.
engine::Label& Text(engine::Scene& scene, const std::string& name, const std::string& text,
                    int fontSize, engine::Color color, engine::Vec2 position, engine::Vec2 size,
                    engine::Node* parent = nullptr);
engine::Button& TextButton(engine::Scene& scene, const std::string& name,
                           const std::string& caption, engine::Vec2 position, engine::Vec2 size,
                           engine::Color color, engine::Node* parent = nullptr);

// A weak reference to the target; an empty one when there is none.
template <class T>
engine::WeakRef<T> RefTo(T* target) {
  return target != nullptr ? engine::MakeRef(*target) : engine::WeakRef<T>();
}

// The label a holder node carries: its own, else the first one below it (hidden ones too).
engine::Label* LabelOf(const engine::Node& holder);

}  // namespace torchward::screen_nodes
