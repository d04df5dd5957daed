#pragma once

#include "backend/client_api_types.h"
#include "server/wire_json.h"

namespace torchward {

// The request bodies of the Client API operations read into the service's request structs.
// Members the service has no use for (an SDK's InfoRequestParameters, CustomTags) are ignored;
// one of the wrong type throws WireFieldError.
namespace wire {

LoginWithAndroidDeviceIDRequest ReadLoginWithAndroidDeviceID(const WireObject& body);
LoginWithPlayFabRequest ReadLoginWithPlayFab(const WireObject& body);
RegisterPlayFabUserRequest ReadRegisterPlayFabUser(const WireObject& body);
SendAccountRecoveryEmailRequest ReadSendAccountRecoveryEmail(const WireObject& body);
AddUsernamePasswordRequest ReadAddUsernamePassword(const WireObject& body);
GetTitleDataRequest ReadGetTitleData(const WireObject& body);
GetUserDataRequest ReadGetUserData(const WireObject& body);
UpdateUserDataRequest ReadUpdateUserData(const WireObject& body);
AddUserVirtualCurrencyRequest ReadAddUserVirtualCurrency(const WireObject& body);
SubtractUserVirtualCurrencyRequest ReadSubtractUserVirtualCurrency(const WireObject& body);
UpdatePlayerStatisticsRequest ReadUpdatePlayerStatistics(const WireObject& body);
GetLeaderboardAroundPlayerRequest ReadGetLeaderboardAroundPlayer(const WireObject& body);
GetLeaderboardRequest ReadGetLeaderboard(const WireObject& body);
UpdateUserTitleDisplayNameRequest ReadUpdateUserTitleDisplayName(const WireObject& body);

}  // namespace wire
}  // namespace torchward
