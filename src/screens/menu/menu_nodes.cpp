/*
 * Builds the common frame of a modal panel, a translucent shade with a two-tone card on it, and
 * the press listener that hides one. The card is a child of the shade, so callers fill the card
 * but show or hide the shade.
 */
#include "screens/menu/menu_nodes.h"

#include "engine/life_token.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "screens/widgets/screen_nodes.h"
#include "screens/widgets/screen_palette.h"

namespace torchward::menu_nodes {
namespace {

constexpr engine::Color kShade = engine::Color::FromBytes(0x08, 0x06, 0x0c, 0xc8);

}  // namespace

Modal ModalPanel(engine::Scene& scene, const std::string& name, engine::Vec2 cardSize,
                 int sortingOrder) {
  engine::Node& shade = screen_nodes::Panel(scene, name, {0, 0}, {540, 960}, kShade, nullptr, true);
  shade.SetTag("Panel");
  shade.SetSortingOrder(sortingOrder);
  engine::Node& card =
      screen_nodes::Panel(scene, "Card", {0, 0}, cardSize, palette::kCardBack, &shade, true);
  // The face is 20 units smaller each way, leaving a rim of 10: a 460 by 320 card gets a 440 by
  // 300 face.
  screen_nodes::Panel(scene, "Face", {0, 0}, {cardSize.x - 20, cardSize.y - 20}, palette::kCardFace,
                      &card);
  shade.SetActive(false);
  return {shade, card};
}

void ClosesOnPress(engine::Button& button, engine::Node& panel) {
  // The lambda holds a checked reference, so a press after the panel's node is gone does nothing.
  button.AddListener([panel = engine::MakeRef(panel)] {
    if (engine::Node* shown = panel.Get()) {
      shown->SetActive(false);
    }
  });
}

}  // namespace torchward::menu_nodes
