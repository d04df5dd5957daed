#pragma once

#include <string>

#include "engine/math.h"

namespace torchward {

namespace engine {
class Image;
class Label;
class Node;
}  // namespace engine

// What the number in a card's value label means to the hero, which decides its icon and its
// place on the card: each meaning has its own corner, so a number reads at a glance.
enum class ValueMeaning { Damage, Coins, Healing, Hurt };

// The meaning of an item's value, by the item's effect.
ValueMeaning MeaningOfItem(const std::string& effect);

// Where a card face's numbers and their icons sit, in the face's design pixels: damage at the
// top left, health at the top right, coins at the bottom right, healing at the bottom left; the
// hurt of spikes takes the damage corner with an icon of its own.
struct BadgePlace {
  engine::Vec2 icon;
  engine::Vec2 number;
};
namespace badge_places {
inline constexpr BadgePlace kDamage{{-53, -88}, {-27, -88}};
inline constexpr BadgePlace kHealth{{53, -88}, {27, -88}};
inline constexpr BadgePlace kCoins{{53, 58}, {27, 58}};
inline constexpr BadgePlace kHealing{{-53, 58}, {-27, 58}};
inline constexpr engine::Vec2 kIconSize{26, 26};
inline constexpr engine::Vec2 kNumberSize{40, 36};
}  // namespace badge_places

// The icons beside a card's numbers and the name of the hero's weapon, found in the card's
// template; the card drives them from the operations that change its numbers.
class CardBadges {
 public:
  // Looks the parts up under the card's root; missing parts are simply not shown.
  void Find(engine::Node& root);

  // Moves the value label and its icon to the meaning's corner.
  void PlaceValue(ValueMeaning meaning);
  void ShowValueIcon(bool shown);
  void ShowDamageIcon(bool shown);
  // A chest's knocks show a lock beside them instead of a heart: breaking it costs nothing.
  void ShowHealthAsChest(bool chest);
  void ShowWeaponName(const std::string& name);

  std::string ValueIcon() const;
  std::string HealthIcon() const;
  bool ValueIconShown() const;
  bool DamageIconShown() const;
  std::string WeaponName() const;

 private:
  engine::Image* valueIcon_ = nullptr;
  engine::Node* valueNumber_ = nullptr;
  engine::Node* damageIcon_ = nullptr;
  engine::Image* healthIcon_ = nullptr;
  engine::Label* weaponName_ = nullptr;
};

}  // namespace torchward
