#pragma once

#include "engine/main_thread_queue.h"
#include "services/client_api.h"

namespace torchward {

// The backend when there is none: never signed in, and every call answers, on the next
// frame, with a not-signed-in error.
class OfflineClientApi final : public ClientApi {
 public:
  explicit OfflineClientApi(engine::MainThreadQueue& queue) : queue_(queue) {}

  bool IsClientLoggedIn() const override { return false; }
  void LoginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest& request,
                                ResultCallback<LoginResult> onResult,
                                ErrorCallback onError) override;
  void LoginWithPlayFab(const LoginWithPlayFabRequest& request,
                        ResultCallback<LoginResult> onResult, ErrorCallback onError) override;
  void GetTitleData(const GetTitleDataRequest& request, ResultCallback<GetTitleDataResult> onResult,
                    ErrorCallback onError) override;
  void GetUserData(const GetUserDataRequest& request, ResultCallback<GetUserDataResult> onResult,
                   ErrorCallback onError) override;
  void UpdateUserData(const UpdateUserDataRequest& request,
                      ResultCallback<UpdateUserDataResult> onResult,
                      ErrorCallback onError) override;
  void UpdatePlayerStatistics(const UpdatePlayerStatisticsRequest& request,
                              ResultCallback<UpdatePlayerStatisticsResult> onResult,
                              ErrorCallback onError) override;
  void SubtractUserVirtualCurrency(const SubtractUserVirtualCurrencyRequest& request,
                                   ResultCallback<ModifyUserVirtualCurrencyResult> onResult,
                                   ErrorCallback onError) override;
  void AddUserVirtualCurrency(const AddUserVirtualCurrencyRequest& request,
                              ResultCallback<ModifyUserVirtualCurrencyResult> onResult,
                              ErrorCallback onError) override;
  void GetUserInventory(const GetUserInventoryRequest& request,
                        ResultCallback<GetUserInventoryResult> onResult,
                        ErrorCallback onError) override;
  void AddUsernamePassword(const AddUsernamePasswordRequest& request,
                           ResultCallback<AddUsernamePasswordResult> onResult,
                           ErrorCallback onError) override;
  void SendAccountRecoveryEmail(const SendAccountRecoveryEmailRequest& request,
                                ResultCallback<SendAccountRecoveryEmailResult> onResult,
                                ErrorCallback onError) override;
  void UpdateUserTitleDisplayName(const UpdateUserTitleDisplayNameRequest& request,
                                  ResultCallback<UpdateUserTitleDisplayNameResult> onResult,
                                  ErrorCallback onError) override;
  void GetLeaderboardAroundPlayer(const GetLeaderboardAroundPlayerRequest& request,
                                  ResultCallback<GetLeaderboardAroundPlayerResult> onResult,
                                  ErrorCallback onError) override;

  static PlayFabError NotSignedIn();

 private:
  void Refuse(ErrorCallback onError);

  engine::MainThreadQueue& queue_;
};

}  // namespace torchward
