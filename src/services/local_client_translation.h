#pragma once

#include <string>

#include "backend/backend_requests.h"
#include "services/client_api.h"

namespace torchward {

// How the embedded backend client turns the game's requests into the backend service's and
// the service's results back into the game's: the title id goes in where the wire protocol
// wants one, optional lists stay absent when the game asks for everything, and the members
// only a server needs are left behind.
namespace local_client {

BackendLoginWithAndroidDeviceIDRequest ToBackend(const LoginWithAndroidDeviceIDRequest& request,
                                                 const std::string& titleId);
BackendLoginWithPlayFabRequest ToBackend(const LoginWithPlayFabRequest& request,
                                         const std::string& titleId);
BackendSendAccountRecoveryEmailRequest ToBackend(const SendAccountRecoveryEmailRequest& request,
                                                 const std::string& titleId);
BackendGetTitleDataRequest ToBackend(const GetTitleDataRequest& request);
BackendGetUserDataRequest ToBackend(const GetUserDataRequest& request);
BackendUpdateUserDataRequest ToBackend(const UpdateUserDataRequest& request);
BackendAddUsernamePasswordRequest ToBackend(const AddUsernamePasswordRequest& request);
BackendUpdateUserTitleDisplayNameRequest ToBackend(
    const UpdateUserTitleDisplayNameRequest& request);
BackendGetLeaderboardAroundPlayerRequest ToBackend(
    const GetLeaderboardAroundPlayerRequest& request);

LoginResult ToClient(const BackendLoginResult& result);
GetTitleDataResult ToClient(const BackendGetTitleDataResult& result);
GetUserDataResult ToClient(const BackendGetUserDataResult& result);
GetUserInventoryResult ToClient(const BackendInventoryResult& result);
AddUsernamePasswordResult ToClient(const BackendAddUsernamePasswordResult& result);
SendAccountRecoveryEmailResult ToClient(const BackendSendAccountRecoveryEmailResult& result);
UpdateUserTitleDisplayNameResult ToClient(const BackendUpdateUserTitleDisplayNameResult& result);
GetLeaderboardAroundPlayerResult ToClient(const BackendGetLeaderboardResult& result);
// The results the game and the service share pass as they are.
inline const UpdateUserDataResult& ToClient(const UpdateUserDataResult& result) {
  return result;
}
inline const UpdatePlayerStatisticsResult& ToClient(const UpdatePlayerStatisticsResult& result) {
  return result;
}
inline const ModifyUserVirtualCurrencyResult& ToClient(
    const ModifyUserVirtualCurrencyResult& result) {
  return result;
}

}  // namespace local_client
}  // namespace torchward
