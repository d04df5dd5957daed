#pragma once

#include "backend/backend_requests.h"
#include "server/wire_json.h"

namespace torchward {

// The request bodies of the Client API operations read into the service's request structs.
// Members the service has no use for (an SDK's InfoRequestParameters, CustomTags) are ignored;
// one of the wrong type throws WireFieldError.
namespace wire {

BackendLoginWithAndroidDeviceIDRequest ReadLoginWithAndroidDeviceID(const WireObject& body);
BackendLoginWithPlayFabRequest ReadLoginWithPlayFab(const WireObject& body);
BackendRegisterPlayFabUserRequest ReadRegisterPlayFabUser(const WireObject& body);
BackendSendAccountRecoveryEmailRequest ReadSendAccountRecoveryEmail(const WireObject& body);
BackendAddUsernamePasswordRequest ReadAddUsernamePassword(const WireObject& body);
BackendGetTitleDataRequest ReadGetTitleData(const WireObject& body);
BackendGetUserDataRequest ReadGetUserData(const WireObject& body);
BackendUpdateUserDataRequest ReadUpdateUserData(const WireObject& body);
AddUserVirtualCurrencyRequest ReadAddUserVirtualCurrency(const WireObject& body);
SubtractUserVirtualCurrencyRequest ReadSubtractUserVirtualCurrency(const WireObject& body);
UpdatePlayerStatisticsRequest ReadUpdatePlayerStatistics(const WireObject& body);
BackendGetLeaderboardAroundPlayerRequest ReadGetLeaderboardAroundPlayer(const WireObject& body);
BackendGetLeaderboardRequest ReadGetLeaderboard(const WireObject& body);
BackendUpdateUserTitleDisplayNameRequest ReadUpdateUserTitleDisplayName(const WireObject& body);

}  // namespace wire
}  // namespace torchward
