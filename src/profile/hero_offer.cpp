/*
 * Looks up a hero's upgrade entry in the profile and turns its level into an offer.
 */
#include "profile/hero_offer.h"

#include <algorithm>

namespace torchward {

HeroOffer HeroOffer::For(const UserData& profile, const std::string& heroName) {
  const auto entry = std::find_if(
      profile.heroUpgrades.begin(), profile.heroUpgrades.end(),
      [&heroName](const HeroUpgrades& upgrades) { return upgrades.heroName == heroName; });
  HeroOffer offer;
  if (entry == profile.heroUpgrades.end()) {
    // The defaults already describe a hero for sale.
    return offer;
  }
  offer.owned = true;
  offer.level = entry->upgradeLevel;
  // Level 20 still gives kUpgrade; level 21 gives kMaxLevel.
  offer.action = offer.level <= kHighestUpgradableLevel ? Action::kUpgrade : Action::kMaxLevel;
  return offer;
}

}  // namespace torchward
