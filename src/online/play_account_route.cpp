/*
 * Answers whose a call is and whether it can go from two sources: the PlayFabId reconciled in this
 * start, held in memory, and the account in the profile's stored lineage, loaded again whenever it
 * is needed.
 */
#include "online/play_account_route.h"

#include "engine/paths.h"
#include "online/backend_link.h"
#include "online/playfab_profile_mirror.h"
#include "online/profile_lineage.h"

namespace torchward {

std::string PlayAccountRoute::PlayAccount() const {
  if (!PlayFabProfileMirror::reconciledPlayFabId.empty()) {
    return PlayFabProfileMirror::reconciledPlayFabId;
  }
  return LoadProfileLineage(engine::Paths::DataDirectory()).account;
}

// The empty check matters: a call made before any account was met has an empty account, which
// would otherwise equal a reconciled id not yet set.
bool PlayAccountRoute::CanSendFor(const std::string& account) const {
  const std::string& reconciled = PlayFabProfileMirror::reconciledPlayFabId;
  return link_.IsClientLoggedIn() && !reconciled.empty() && account == reconciled;
}

std::vector<std::string> PlayAccountRoute::OwedTo(const std::string& account) const {
  const std::string profileAccount = LoadProfileLineage(engine::Paths::DataDirectory()).account;
  // A profile last tied to "A" and asked about "B" gives only "B"; calls stored without an account
  // then stay owed.
  if (profileAccount.empty() || profileAccount == account) {
    return {account, std::string()};
  }
  return {account};
}

}  // namespace torchward
