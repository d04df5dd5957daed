/*
 * Builds a fixed menu out of coloured panels and text labels, then wires one button that loads the
 * "Game" scene. Two helpers do the building: each creates a node, places and sizes it and gives it
 * one visual component. A part that belongs to a card or to the button is made as its child, with
 * a position relative to it.
 */
#include "screens/placeholder_menu.h"

#include <string>

#include "engine/color.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace torchward {
namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;
using engine::Vec3;

constexpr Color kNight = Color::FromBytes(0x16, 0x12, 0x1d);
constexpr Color kDusk = Color::FromBytes(0x22, 0x1a, 0x2b);
constexpr Color kFlame = Color::FromBytes(0xff, 0xcf, 0x70);
constexpr Color kEmber = Color::FromBytes(0xe0, 0x8a, 0x3a);
constexpr Color kMist = Color::FromBytes(0xb8, 0xae, 0xc8);
constexpr Color kCardBack = Color::FromBytes(0x3a, 0x2f, 0x4a);
constexpr Color kCardFace = Color::FromBytes(0x52, 0x42, 0x68);
constexpr Color kButton = Color::FromBytes(0xc0, 0x58, 0x2b);

// Clicks are off unless asked for, so of the panels built here only the one under the play button
// is a raycast target.
Node& Panel(engine::Scene& scene, const std::string& name, Vec2 position, Vec2 size, Color color,
            Node* parent = nullptr, bool catchesClicks = false) {
  Node& node = scene.CreateNode(name, parent);
  node.SetLocalPosition({position.x, position.y, 0});
  node.SetSize(size);
  auto& image = node.AddComponent<engine::Image>();
  image.SetColor(color);
  image.SetRaycastTarget(catchesClicks);
  return node;
}

// Returns the label rather than the node, so that a caller can go on to style it, as the title
// does with SetBold.
engine::Label& Text(engine::Scene& scene, const std::string& name, const std::string& text,
                    int fontSize, Color color, Vec2 position, Vec2 size, Node* parent = nullptr) {
  Node& node = scene.CreateNode(name, parent);
  node.SetLocalPosition({position.x, position.y, 0});
  node.SetSize(size);
  return node.AddComponent<engine::Label>(text, fontSize, color);
}

}  // namespace

void BuildPlaceholderMenu(engine::Scene& scene) {
  Panel(scene, "Background", {0, 0}, {540, 960}, kNight);
  Panel(scene, "TitleBand", {0, -300}, {540, 360}, kDusk);
  Text(scene, "Title", "Torchward", 76, kFlame, {0, -290}, {520, 110}).SetBold(true);
  Panel(scene, "TitleRule", {0, -222}, {240, 4}, kEmber);
  Text(scene, "Subtitle", "A dungeon of cards", 26, kMist, {0, -180}, {520, 40});

  // Three face-down cards, fanned out.
  for (int i = -1; i <= 1; ++i) {
    // With `i` at -1, 0 and 1 the names are Card1 to Card3 and x is -132, 0 and 132. The square
    // gives both outer cards y 54 against 40 for the middle one, and the z angle below comes to
    // -9, 0 and 9.
    Node& card = Panel(scene, "Card" + std::to_string(i + 2),
                       {static_cast<float>(i) * 132, 40 + static_cast<float>(i * i) * 14},
                       {116, 164}, kCardBack);
    card.SetLocalEulerAngles({0, 0, static_cast<float>(i) * 9});
    // Face and mark are children of the card, so they follow its place and tilt and can both sit
    // at {0, 0}.
    Panel(scene, "Face", {0, 0}, {96, 144}, kCardFace, &card);
    Text(scene, "Mark", "?", 56, kFlame.WithAlpha(0.8f), {0, 0}, {96, 144}, &card).SetBold(true);
  }

  Node& play = Panel(scene, "PlayGame", {0, 290}, {300, 96}, kButton, nullptr, true);
  // The listener holds `scene` by reference, so the scene has to live for as long as the button
  // can be pressed.
  play.AddComponent<engine::Button>().AddListener([&scene] {
    engine::Log::Plain("Play pressed");
    scene.GetRuntime().Scenes().LoadScene("Game");
  });
  Text(scene, "Label", "Play", 44, Color::White(), {0, 0}, {300, 96}, &play).SetBold(true);

  Text(scene, "Hint", "Tap <b>Play</b> to enter the <color=#e08a3a>dungeon</color>", 24,
       kMist.WithAlpha(0.7f), {0, 400}, {480, 40});
}

}  // namespace torchward
