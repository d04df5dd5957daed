#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/weapon_data.h"
#include "engine/random.h"
#include "engine/singleton.h"

namespace torchward {

using WeaponRecord = std::shared_ptr<const WeaponData>;

// The weapons of the profile's language and the ones the player has unlocked. Every query
// hands out a copy, because the hero wears its weapon down and the catalogue must not change.
class WeaponRepository : public engine::Singleton<WeaponRepository> {
 public:
  std::string WeaponsFileName = "weapons";
  std::string WeaponsFileNameEsp = "weapons_espanol";

  std::vector<WeaponRecord> Weapons;
  std::vector<WeaponRecord> PlayerWeapons;

  void FillWeaponsPlayerList();

  // A copy of the one weapon with that name in any letter case; LookupError otherwise.
  WeaponData GetWeapon(const std::string& weaponName) const;
  WeaponData GetWeaponPlayerList(const std::string& weaponName) const;
  // A copy of a weapon drawn among the unlocked weapons of at most that rarity (a roll around
  // the current tier; it may be negative), narrowed by the hero's filter when it names any;
  // the sword when nothing fits.
  WeaponData GetWeaponByTierWeight(int rarity, const std::vector<std::string>& weaponFilter,
                                   engine::Random& random) const;

 protected:
  void Awake() override;

 private:
  std::vector<WeaponRecord> LoadForLanguage() const;

  // Set by the first fill; the creation step then keeps the lists it made.
  bool filled_ = false;
};

}  // namespace torchward
