/*
 * Combines two copies of a profile that diverged from a common agreed state, and offers two ways
 * to compare profiles. The merge works field by field: single values go through a three-way
 * choice, coins add up both sides' changes, and lists only grow. Passwords take no part, and gems
 * stay out of the comparisons.
 */
#include "profile/profile_merge.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "profile/user_data_json.h"

namespace torchward {

namespace {

UserData WithoutGemsAndPassword(UserData profile) {
  profile.gems = 0;
  profile.password = std::string();
  return profile;
}

// The local value when the local side changed it since `agreed`, else the remote's.
template <class T>
T Changed(const T& agreed, const T& local, const T& remote) {
  return local != agreed ? local : remote;
}

// Keeps the order of `kept` and appends unseen names, so a name missing on one side comes back
// from the other.
std::vector<std::string> Union(std::vector<std::string> kept,
                               const std::vector<std::string>& more) {
  for (const std::string& name : more) {
    if (std::find(kept.begin(), kept.end(), name) == kept.end()) {
      kept.push_back(name);
    }
  }
  return kept;
}

std::vector<HeroUpgrades> HigherUpgrades(std::vector<HeroUpgrades> kept,
                                         const std::vector<HeroUpgrades>& more) {
  for (const HeroUpgrades& hero : more) {
    auto same = std::find_if(kept.begin(), kept.end(), [&hero](const HeroUpgrades& entry) {
      return entry.heroName == hero.heroName;
    });
    if (same == kept.end()) {
      kept.push_back(hero);
    } else {
      // A hero known to both sides keeps the higher level: 3 and 5 give 5, not 8.
      same->upgradeLevel = std::max(same->upgradeLevel, hero.upgradeLevel);
    }
  }
  return kept;
}

std::int32_t AddedCoins(std::int64_t agreed, std::int64_t local, std::int64_t remote) {
  // With 100 agreed, 150 local and 130 remote this gives 180, so both gains count. The 64-bit
  // operands keep the arithmetic from overflowing before the clamp.
  const std::int64_t sum = remote + (local - agreed);
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

bool SameProfileContent(const UserData& a, const UserData& b) {
  return WithoutGemsAndPassword(a) == WithoutGemsAndPassword(b);
}

std::string OwnedPart(const UserData& profile) {
  // Fields not copied here keep UserData's defaults, so a change of language, say, leaves the text
  // the same.
  UserData owned;
  owned.coins = profile.coins;
  owned.heroUpgrades = profile.heroUpgrades;
  owned.weaponsBought = profile.weaponsBought;
  owned.enemiesBought = profile.enemiesBought;
  return UserDataToJson(owned);
}

UserData MergeProfiles(const UserData& agreed, const UserData& local, const UserData& remote) {
  UserData merged;
  merged.username = Changed(agreed.username, local.username, remote.username);
  merged.password = std::string();
  merged.email = Changed(agreed.email, local.email, remote.email);
  merged.language = Changed(agreed.language, local.language, remote.language);
  // Once true on either side it stays true, whatever was agreed.
  merged.registeredPlayfabName = local.registeredPlayfabName || remote.registeredPlayfabName;
  merged.currentHero = Changed(agreed.currentHero, local.currentHero, remote.currentHero);
  merged.tutorialDone = local.tutorialDone || remote.tutorialDone;
  merged.coins = AddedCoins(agreed.coins, local.coins, remote.coins);
  merged.gems = local.gems;
  merged.coinsLastRound =
      Changed(agreed.coinsLastRound, local.coinsLastRound, remote.coinsLastRound);
  merged.heroUpgrades = HigherUpgrades(remote.heroUpgrades, local.heroUpgrades);
  merged.weaponsBought = Union(remote.weaponsBought, local.weaponsBought);
  merged.enemiesBought = Union(remote.enemiesBought, local.enemiesBought);
  return merged;
}

}  // namespace torchward
