/*
 * Builds the nodes of a screen in layers. Placed creates and sizes a node, Panel and Picture add
 * an image to it, Text adds a label, and TextButton puts a Text on a Panel that catches clicks.
 * The word variants create the same nodes with an empty text and leave the filling to ShowWord,
 * which is given the word itself and not a finished string.
 */
#include "screens/widgets/screen_nodes.h"

#include <algorithm>
#include <utility>

#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace torchward::screen_nodes {
namespace {

engine::Node& Placed(engine::Scene& scene, const std::string& name, engine::Vec2 position,
                     engine::Vec2 size, engine::Node* parent) {
  engine::Node& node = scene.CreateNode(name, parent);
  node.SetLocalPosition({position.x, position.y, 0});
  node.SetSize(size);
  return node;
}

}  // namespace

engine::Node& Panel(engine::Scene& scene, const std::string& name, engine::Vec2 position,
                    engine::Vec2 size, engine::Color color, engine::Node* parent,
                    bool catchesClicks) {
  engine::Node& node = Placed(scene, name, position, size, parent);
  auto& image = node.AddComponent<engine::Image>();
  image.SetColor(color);
  image.SetRaycastTarget(catchesClicks);
  return node;
}

engine::Node& Picture(engine::Scene& scene, const std::string& name, const std::string& sprite,
                      engine::Vec2 position, engine::Vec2 size, engine::Node* parent) {
  engine::Node& node = Placed(scene, name, position, size, parent);
  auto& image = node.AddComponent<engine::Image>(sprite);
  // The size is a box to fit into, so a sprite of other proportions is not stretched.
  image.SetPreserveAspect(true);
  image.SetRaycastTarget(false);
  return node;
}

engine::Label& Text(engine::Scene& scene, const std::string& name, const std::string& text,
                    int fontSize, engine::Color color, engine::Vec2 position, engine::Vec2 size,
                    engine::Node* parent) {
  return Placed(scene, name, position, size, parent)
      .AddComponent<engine::Label>(text, fontSize, color);
}

engine::Button& TextButton(engine::Scene& scene, const std::string& name,
                           const std::string& caption, engine::Vec2 position, engine::Vec2 size,
                           engine::Color color, engine::Node* parent) {
  engine::Node& node = Panel(scene, name, position, size, color, parent, true);
  // A margin on either side, so a caption shrunk to fit does not touch the button's edges;
  // narrow buttons keep a thinner one.
  const float margin = std::min(12.0f, size.x / 16);
  // The two margins take at most an eighth of the width, so the lower bound matters only for a
  // negative width.
  const engine::Vec2 inside{std::max(0.0f, size.x - 2 * margin), size.y};
  Text(scene, "Label", caption, 36, engine::Color::White(), {0, 0}, inside, &node).SetBold(true);
  return node.AddComponent<engine::Button>();
}

engine::Label& WordText(engine::Scene& scene, const std::string& name, ScreenWord word,
                        int fontSize, engine::Color color, engine::Vec2 position, engine::Vec2 size,
                        engine::Node* parent) {
  engine::Label& label = Text(scene, name, "", fontSize, color, position, size, parent);
  ShowWord(label, std::move(word));
  return label;
}

engine::Button& WordButton(engine::Scene& scene, const std::string& name, ScreenWord word,
                           engine::Vec2 position, engine::Vec2 size, engine::Color color,
                           engine::Node* parent, int fontSize) {
  engine::Button& button = TextButton(scene, name, "", position, size, color, parent);
  // The button's node has no label of its own, so this finds the caption child TextButton has just
  // made, and the font size set there gives way to the caller's.
  if (engine::Label* caption = LabelOf(button.GetNode())) {
    caption->SetFontSize(fontSize);
    ShowWord(*caption, std::move(word));
  }
  return button;
}

// Gives null when neither the holder nor its children carry a label, so callers have to check.
engine::Label* LabelOf(const engine::Node& holder) {
  if (engine::Label* own = holder.GetComponent<engine::Label>()) {
    return own;
  }
  return holder.GetComponentInChildren<engine::Label>(true);
}

}  // namespace torchward::screen_nodes
