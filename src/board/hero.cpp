/*
 * Keeps the hero's own weapon record in step with the card that displays it. Each weapon change
 * writes the record and, if a card is bound, its damage number, with the picture and name when the
 * weapon itself changes. Without a card the record still changes.
 */
#include "board/hero.h"

#include "board/card.h"

namespace torchward {

void Hero::Init(int health, const std::string& name, const std::string& spriteLoc,
                const std::string& effect, const WeaponData& weapon, Card& card) {
  Health = MaxHealth = health;
  Effect = effect;
  Name = name;
  // The card is bound before AddWeapon below, which draws the weapon on whatever GetCard returns.
  SetCard(&card);
  isRaged = isImmortal = false;
  isDamaged = false;
  AddWeapon(weapon);
  Sprite = spriteLoc;
}

void Hero::AddWeapon(const WeaponData& weapon) {
  Weapon = weapon;
  if (Card* card = GetCard()) {
    card->SetWeaponSprite(weapon.sprite);
    card->SetDamage(weapon.value);
    // A weapon worth 0 is stored like any other, but its name is left blank on the card.
    card->SetWeaponName(weapon.value != 0 ? weapon.name : std::string());
  }
}

void Hero::AddWeapon(const std::string& name, const std::string& effect, int damage, int rarity,
                     const std::string& sprite, const std::string& soundPrefix) {
  WeaponData picked;
  picked.name = name;
  picked.effect = effect;
  picked.value = damage;
  picked.rarity = rarity;
  picked.soundPrefix = soundPrefix;
  Weapon = std::move(picked);
  if (Card* card = GetCard()) {
    card->SetWeaponSprite(sprite);
    card->SetDamage(damage);
    card->SetWeaponName(damage != 0 ? name : std::string());
  }
}

void Hero::RemoveWeapon() {
  if (Card* card = GetCard()) {
    card->SetWeaponSprite("");
    card->SetDamage(0);
    card->SetWeaponName("");
  }
  Weapon.reset();
}

void Hero::SetDamage(int damage) {
  if (!Weapon) {
    return;
  }
  Weapon->value = damage;
  if (Card* card = GetCard()) {
    card->SetDamage(damage);
  }
}

}  // namespace torchward
