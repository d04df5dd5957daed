#include "services/offline_client_api.h"

#include <utility>

namespace torchward {

PlayFabError OfflineClientApi::NotSignedIn() {
  return {401, "NotAuthenticated", kErrorNotSignedIn, "Not signed in to the game service"};
}

void OfflineClientApi::Refuse(ErrorCallback onError) {
  queue_.Post([onError = std::move(onError)] {
    if (onError) {
      onError(NotSignedIn());
    }
  });
}

void OfflineClientApi::UpdateUserData(const UpdateUserDataRequest& /*request*/,
                                      ResultCallback<UpdateUserDataResult> /*onResult*/,
                                      ErrorCallback onError) {
  Refuse(std::move(onError));
}

void OfflineClientApi::UpdatePlayerStatistics(
    const UpdatePlayerStatisticsRequest& /*request*/,
    ResultCallback<UpdatePlayerStatisticsResult> /*onResult*/, ErrorCallback onError) {
  Refuse(std::move(onError));
}

void OfflineClientApi::SubtractUserVirtualCurrency(
    const SubtractUserVirtualCurrencyRequest& /*request*/,
    ResultCallback<ModifyUserVirtualCurrencyResult> /*onResult*/, ErrorCallback onError) {
  Refuse(std::move(onError));
}

void OfflineClientApi::AddUserVirtualCurrency(
    const AddUserVirtualCurrencyRequest& /*request*/,
    ResultCallback<ModifyUserVirtualCurrencyResult> /*onResult*/, ErrorCallback onError) {
  Refuse(std::move(onError));
}

void OfflineClientApi::GetUserInventory(const GetUserInventoryRequest& /*request*/,
                                        ResultCallback<GetUserInventoryResult> /*onResult*/,
                                        ErrorCallback onError) {
  Refuse(std::move(onError));
}

void OfflineClientApi::LoginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest& /*request*/,
                                                ResultCallback<LoginResult> /*onResult*/,
                                                ErrorCallback onError) {
  Refuse(std::move(onError));
}

void OfflineClientApi::LoginWithPlayFab(const LoginWithPlayFabRequest& /*request*/,
                                        ResultCallback<LoginResult> /*onResult*/,
                                        ErrorCallback onError) {
  Refuse(std::move(onError));
}

void OfflineClientApi::GetTitleData(const GetTitleDataRequest& /*request*/,
                                    ResultCallback<GetTitleDataResult> /*onResult*/,
                                    ErrorCallback onError) {
  Refuse(std::move(onError));
}

void OfflineClientApi::GetUserData(const GetUserDataRequest& /*request*/,
                                   ResultCallback<GetUserDataResult> /*onResult*/,
                                   ErrorCallback onError) {
  Refuse(std::move(onError));
}

void OfflineClientApi::AddUsernamePassword(const AddUsernamePasswordRequest& /*request*/,
                                           ResultCallback<AddUsernamePasswordResult> /*onResult*/,
                                           ErrorCallback onError) {
  Refuse(std::move(onError));
}

void OfflineClientApi::SendAccountRecoveryEmail(
    const SendAccountRecoveryEmailRequest& /*request*/,
    ResultCallback<SendAccountRecoveryEmailResult> /*onResult*/, ErrorCallback onError) {
  Refuse(std::move(onError));
}

void OfflineClientApi::UpdateUserTitleDisplayName(
    const UpdateUserTitleDisplayNameRequest& /*request*/,
    ResultCallback<UpdateUserTitleDisplayNameResult> /*onResult*/, ErrorCallback onError) {
  Refuse(std::move(onError));
}

void OfflineClientApi::GetLeaderboardAroundPlayer(
    const GetLeaderboardAroundPlayerRequest& /*request*/,
    ResultCallback<GetLeaderboardAroundPlayerResult> /*onResult*/, ErrorCallback onError) {
  Refuse(std::move(onError));
}

}  // namespace torchward
