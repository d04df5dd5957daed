#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace torchward {

// One weapon of the weapon file ("weapons" / "weapons_espanol"). Every weapon query hands
// out a copy, because the hero wears its weapon's `value` down and the catalogue's record
// must not change.
struct WeaponData {
  // The key in every language; the unlock list, heroes and combat rules refer to it.
  std::string name;
  // Damage.
  std::int32_t value = 0;
  // [low, high], low not above high. Only the bestiary shows it (value to value + high).
  std::vector<std::int32_t> valueDeviance;
  std::string effect;
  // Compared against the drawn rarity when weapons are dealt.
  std::int32_t rarity = 0;
  std::string sprite;
  // Name prefix of the hit sound clips.
  std::string soundPrefix;
  std::string description;
  // Coins needed to unlock the weapon in the bestiary.
  std::int32_t price = 0;

  // A new record with every field copied.
  WeaponData Project() const;

  bool operator==(const WeaponData&) const = default;
};

}  // namespace torchward
