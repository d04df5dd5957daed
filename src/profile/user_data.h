#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace torchward {

// One owned hero and the number of upgrades bought for it.
struct HeroUpgrades {
  std::string heroName;
  std::int32_t upgradeLevel = 0;

  bool operator==(const HeroUpgrades&) const = default;
};

// The player's profile: everything the game remembers between runs. The account fields may
// be absent in a stored file (the profile holder repairs that when it loads one).
struct UserData {
  std::optional<std::string> username;
  std::optional<std::string> password;
  std::optional<std::string> email;
  std::int32_t language = -1;
  bool registeredPlayfabName = false;
  std::string currentHero;
  bool tutorialDone = false;
  std::int32_t coins = 0;
  std::int32_t gems = 0;
  std::int32_t coinsLastRound = 0;
  std::vector<HeroUpgrades> heroUpgrades;
  std::vector<std::string> weaponsBought;
  std::vector<std::string> enemiesBought;

  bool operator==(const UserData&) const = default;
};

}  // namespace torchward
