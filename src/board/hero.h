#pragma once

#include <optional>
#include <string>

#include "board/pawn.h"
#include "content/weapon_data.h"

namespace torchward {

// The hero of a run. It lives beside the turn controller for the whole run and keeps its own
// copy of the weapon in hand, so wearing it down never touches the weapon catalogue.
class Hero : public Pawn {
 public:
  std::optional<WeaponData> Weapon;
  // The passive effect key of the hero's record; the combat rules read it.
  std::string Effect;
  bool isRaged = false;
  bool isImmortal = false;

  // The weapon's damage, 0 without one.
  int Damage() const { return Weapon ? Weapon->value : 0; }

  // Binds the hero to its card and gives it the weapon of that name from the catalogue (a
  // copy, found in any letter case). Shows nothing: the caller then puts the hero on the card.
  void Init(int health, const std::string& name, const std::string& spriteLoc,
            const std::string& effect, const WeaponData& weapon, Card& card);
  void AddWeapon(const WeaponData& weapon);
  // A fresh weapon record (no picture path) for a weapon picked up from the board; the card
  // shows `sprite`.
  void AddWeapon(const std::string& name, const std::string& effect, int damage, int rarity,
                 const std::string& sprite, const std::string& soundPrefix);
  void RemoveWeapon();
  // Requires a weapon in hand.
  void SetDamage(int damage);
  void InRage(bool value) { isRaged = value; }
  void Immortal(bool value) { isImmortal = value; }
};

}  // namespace torchward
