#include "board/card_template.h"

#include <string>

#include "board/card.h"
#include "board/card_badges.h"
#include "board/idle_breath.h"
#include "board/movement_engine.h"
#include "engine/box_collider.h"
#include "engine/color.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace torchward {
namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;

// The card's face in design pixels; the root's scale maps its small base size onto it.
constexpr Vec2 kFace{160, 231};
// 160 / 1.98 is about 80.8 and 231 / 3.35 about 69.0; multiplied by the root's scale they give the
// 160 by 231 face again.
constexpr Vec2 kBase{kFace.x / MovementEngine::kCardScale.x,
                     kFace.y / MovementEngine::kCardScale.y};

constexpr Color kInk = Color::FromBytes(0xf4, 0xec, 0xdc);
constexpr Color kSteel = Color::FromBytes(0xc8, 0xd6, 0xe8);
constexpr Color kGold = Color::FromBytes(0xff, 0xd8, 0x5a);

Node& Picture(Node& parent, const char* name, const std::string& sprite, Vec2 position, Vec2 size,
              int order) {
  Node& node = parent.AddChild(name);
  node.SetLocalPosition({position.x, position.y, 0});
  node.SetSize(size);
  node.SetSortingOrder(order);
  auto& image = node.AddComponent<engine::Image>(sprite);
  // Pictures stay out of raycasts, since the root's collider is what stands for the whole card.
  image.SetRaycastTarget(false);
  image.SetPreserveAspect(true);
  return node;
}

engine::Label& Text(Node& parent, const char* name, int fontSize, Color color, Vec2 position,
                    Vec2 size) {
  Node& node = parent.AddChild(name);
  node.SetLocalPosition({position.x, position.y, 0});
  node.SetSize(size);
  node.SetSortingOrder(5);
  auto& label = node.AddComponent<engine::Label>("", fontSize, color);
  label.SetBold(true);
  label.SetWrap(false);
  return label;
}

// An icon beside a number, hidden until the number shows; over the hero's border, as the
// numbers are.
void Icon(Node& parent, const char* name, const std::string& sprite, Vec2 position) {
  Picture(parent, name, sprite, position, badge_places::kIconSize, 5).SetActive(false);
}

void BuildCard(Node& root) {
  root.SetTag("Card");
  root.SetSize(kBase);
  root.SetLocalScale(MovementEngine::kCardScale);
  root.AddComponent<engine::BoxCollider>();

  // Undoes the root's uneven scale, so that the face is drawn in design pixels.
  Node& face = root.AddChild("Face");
  face.SetLocalScale({1 / MovementEngine::kCardScale.x, 1 / MovementEngine::kCardScale.y,
                      1 / MovementEngine::kCardScale.z});
  face.SetSize(kFace);
  Picture(face, "Frame", "Sprites/UI/card_front", {0, 0}, kFace, 0)
      .GetComponent<engine::Image>()
      ->SetPreserveAspect(false);
  Picture(face, "EntitySprite", "", {0, -6}, {112, 112}, 1).AddComponent<IdleBreath>();
  Picture(face, "WeaponSprite", "", {-48, 62}, {50, 50}, 2).SetActive(false);
  using namespace badge_places;
  Icon(face, "HeartImage", "Sprites/UI/heart", kHealth.icon);
  Text(face, "HealthText", 22, kInk, kHealth.number, kNumberSize);
  Icon(face, "DamageIcon", "Sprites/UI/damage_icon", kDamage.icon);
  Text(face, "DamageText", 22, kSteel, kDamage.number, kNumberSize);
  Icon(face, "ValueIcon", "Sprites/UI/coin", kCoins.icon);
  Text(face, "ValueText", 22, kGold, kCoins.number, kNumberSize);
  // Inside the frame's border: a long name shrinks, then takes two lines rather than running
  // into the next card.
  engine::Label& name = Text(face, "NameText", 17, kInk, {0, 90}, {132, 30});
  name.SetWrap(true);
  name.SetMinFontSize(12);
  // The hero's weapon in hand, named beside its picture.
  Text(face, "WeaponNameText", 13, kSteel, {20, 62}, {96, 22})
      .SetAlignment(engine::TextAlignment::kLeft);
  Picture(face, "HeroBorder", "Sprites/UI/hero_border", {0, 0}, {kFace.x + 8, kFace.y + 8}, 4)
      .SetActive(false);
  Node& back = Picture(face, "CardBack", "Sprites/UI/card_back", {0, 0}, kFace, 9);
  back.GetComponent<engine::Image>()->SetPreserveAspect(false);
  back.SetActive(false);

  // Last, so that its creation step finds the parts above.
  root.AddComponent<Card>();
}

}  // namespace

engine::NodeTemplate CardTemplate() {
  return {"Card", BuildCard};
}

}  // namespace torchward
