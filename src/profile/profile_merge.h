#pragma once

#include <string>

#include "profile/user_data.h"

namespace torchward {

// Whether two copies of the profile hold the same: every field but the gems, which the
// backend's balance decides whatever a copy says, and the password, which no copy holds.
bool SameProfileContent(const UserData& a, const UserData& b);

// What the player owns (coins, heroes and their upgrades, weapons, enemies) in one text, so
// that a save which changes none of it is told from one that does.
std::string OwnedPart(const UserData& profile);

// The three-way merge of two copies that both moved on from `agreed`, the last copy both had:
// the coins each side gained or spent since then are added up (never below 0); what either
// side bought or unlocked is kept (the higher upgrade of a hero); a flag either side set stays
// set; any other field takes the local side's value when it changed it, else the remote's.
// The gems are the local side's, which the backend's balance wrote.
UserData MergeProfiles(const UserData& agreed, const UserData& local, const UserData& remote);

}  // namespace torchward
