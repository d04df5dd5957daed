#pragma once

#include <string>

#include "profile/user_data.h"

namespace torchward {

// What the hero selection offers for one hero, read from the profile alone: a hero without an
// entry in `heroUpgrades` (exact name) is for sale, an owned one may be selected and upgraded
// while its level is at most kHighestUpgradableLevel, so level 21 is as far as a hero goes.
struct HeroOffer {
  enum class Action { kBuy, kUpgrade, kMaxLevel };

  static constexpr int kHighestUpgradableLevel = 20;

  bool owned = false;
  // 0 for a hero not owned.
  int level = 0;
  Action action = Action::kBuy;

  bool CanSelect() const { return owned; }
  bool CanUpgrade() const { return action != Action::kMaxLevel; }

  static HeroOffer For(const UserData& profile, const std::string& heroName);
};

}  // namespace torchward
