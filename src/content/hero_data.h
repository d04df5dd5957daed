#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace torchward {

// One hero of the hero file ("heroes" / "heroes_espanol"). The hero catalogue hands out
// copies with the player's upgrades applied; combat reads `effect`, card generation the two
// filters, the selection screen the texts, prices and `precedence`.
struct HeroData {
  std::int32_t health = 0;
  // The key in every language; the profile refers to heroes by it.
  std::string name;
  std::string sprite;
  // Name of the starting weapon, looked up without regard to letter case.
  std::string weapon;
  std::string effect;
  std::string description;
  // True: bought and upgraded with gems; false: with coins.
  bool isgems = false;
  // Entry L is the price of going from level L to L + 1 (entry 0 also buys the hero); the
  // last entry serves every higher level. Never empty once loaded.
  std::vector<std::int32_t> upgradeCosts;
  std::vector<std::string> weaponFilter;
  std::vector<std::string> itemFilter;
  // Not content: the catalogue fills it in when it applies the player's upgrades.
  std::int32_t nextUpgradeCost = 0;
  // The ability's text; "hability" is the content files' own key name.
  std::string habilityDescription;
  std::int32_t precedence = 0;

  // A new record with every field copied.
  HeroData Project() const;

  bool operator==(const HeroData&) const = default;
};

}  // namespace torchward
