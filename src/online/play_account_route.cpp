#include "online/play_account_route.h"

#include "engine/paths.h"
#include "online/backend_link.h"
#include "online/playfab_login.h"
#include "online/profile_lineage.h"

namespace torchward {

std::string PlayAccountRoute::PlayAccount() const {
  if (!PlayFabLogin::reconciledPlayFabId.empty()) {
    return PlayFabLogin::reconciledPlayFabId;
  }
  return LoadProfileLineage(engine::Paths::DataDirectory()).account;
}

bool PlayAccountRoute::CanSendFor(const std::string& account) const {
  const std::string& reconciled = PlayFabLogin::reconciledPlayFabId;
  return link_.IsClientLoggedIn() && !reconciled.empty() && account == reconciled;
}

std::vector<std::string> PlayAccountRoute::OwedTo(const std::string& account) const {
  const std::string profileAccount = LoadProfileLineage(engine::Paths::DataDirectory()).account;
  if (profileAccount.empty() || profileAccount == account) {
    return {account, std::string()};
  }
  return {account};
}

}  // namespace torchward
