/*
 * Maps what a card's number means to a corner and a sprite, and applies that to parts of the
 * card's template. Find has to run first, because it caches pointers to the parts by node name.
 * While a part's pointer is null, its setters do nothing and its getters answer with an empty
 * string or false. PlaceValue moves and repaints without changing visibility, which the two icon
 * switches handle on their own.
 */
#include "board/card_badges.h"

#include "engine/node.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace torchward {
namespace {

constexpr const char* kDamageIcon = "Sprites/UI/damage_icon";
constexpr const char* kCoinIcon = "Sprites/UI/coin";
constexpr const char* kHealingIcon = "Sprites/UI/healing_icon";
constexpr const char* kHurtIcon = "Sprites/UI/hurt_icon";
constexpr const char* kHeartIcon = "Sprites/UI/heart";
constexpr const char* kLockIcon = "Sprites/UI/lock_icon";

struct Badge {
  BadgePlace place;
  const char* icon;
};

// Hurt shares the damage corner and differs in its sprite alone: the icon goes to (-53, -88) and
// the number to (-27, -88) for both. A value outside the four enumerators falls through to the
// coin badge.
Badge BadgeOf(ValueMeaning meaning) {
  switch (meaning) {
    case ValueMeaning::Damage:
      return {badge_places::kDamage, kDamageIcon};
    case ValueMeaning::Coins:
      return {badge_places::kCoins, kCoinIcon};
    case ValueMeaning::Healing:
      return {badge_places::kHealing, kHealingIcon};
    case ValueMeaning::Hurt:
      return {badge_places::kDamage, kHurtIcon};
  }
  return {badge_places::kCoins, kCoinIcon};
}

void MoveTo(engine::Node* node, engine::Vec2 place) {
  if (node != nullptr) {
    node->SetLocalPosition({place.x, place.y, 0});
  }
}

}  // namespace

// The match is exact and case-sensitive. Any effect other than these two, an unknown or empty one
// included, reads as coins.
ValueMeaning MeaningOfItem(const std::string& effect) {
  if (effect == "Heal") {
    return ValueMeaning::Healing;
  }
  if (effect == "Spikes") {
    return ValueMeaning::Hurt;
  }
  return ValueMeaning::Coins;
}

void CardBadges::Find(engine::Node& root) {
  if (engine::Node* node = root.FindChild("ValueIcon")) {
    valueIcon_ = node->GetComponent<engine::Image>();
  }
  valueNumber_ = root.FindChild("ValueText");
  // The number and the damage icon are kept as plain nodes, since they are just moved or switched;
  // the other parts need their component to change a sprite or text.
  damageIcon_ = root.FindChild("DamageIcon");
  if (engine::Node* node = root.FindChild("HeartImage")) {
    healthIcon_ = node->GetComponent<engine::Image>();
  }
  if (engine::Node* node = root.FindChild("WeaponNameText")) {
    weaponName_ = node->GetComponent<engine::Label>();
  }
}

void CardBadges::PlaceValue(ValueMeaning meaning) {
  const Badge badge = BadgeOf(meaning);
  MoveTo(valueNumber_, badge.place.number);
  if (valueIcon_ != nullptr) {
    MoveTo(&valueIcon_->GetNode(), badge.place.icon);
    valueIcon_->SetSprite(badge.icon);
  }
}

void CardBadges::ShowValueIcon(bool shown) {
  if (valueIcon_ != nullptr) {
    valueIcon_->GetNode().SetActive(shown);
  }
}

void CardBadges::ShowDamageIcon(bool shown) {
  if (damageIcon_ != nullptr) {
    damageIcon_->SetActive(shown);
  }
}

void CardBadges::ShowHealthAsChest(bool chest) {
  if (healthIcon_ != nullptr) {
    healthIcon_->SetSprite(chest ? kLockIcon : kHeartIcon);
  }
}

void CardBadges::ShowWeaponName(const std::string& name) {
  if (weaponName_ != nullptr) {
    weaponName_->SetText(name);
  }
}

std::string CardBadges::ValueIcon() const {
  return valueIcon_ != nullptr ? valueIcon_->Sprite() : std::string();
}

std::string CardBadges::HealthIcon() const {
  return healthIcon_ != nullptr ? healthIcon_->Sprite() : std::string();
}

bool CardBadges::ValueIconShown() const {
  return valueIcon_ != nullptr && valueIcon_->GetNode().ActiveSelf();
}

bool CardBadges::DamageIconShown() const {
  return damageIcon_ != nullptr && damageIcon_->ActiveSelf();
}

std::string CardBadges::WeaponName() const {
  return weaponName_ != nullptr ? weaponName_->Text() : std::string();
}

}  // namespace torchward
