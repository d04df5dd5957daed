#pragma once

#include <functional>
#include <string>

#include "backend/client_api_types.h"
#include "backend/playfab_error.h"

namespace torchward {

template <class Result>
using ResultCallback = std::function<void(const Result&)>;
using ErrorCallback = std::function<void(const PlayFabError&)>;

// The backend's Client API as the game calls it. Every call ends in exactly one result or
// one error callback, delivered on the main thread (through the main-thread queue), never
// inside the call itself.
class ClientApi {
 public:
  virtual ~ClientApi() = default;

  virtual bool IsClientLoggedIn() const = 0;
  // Blocks until every call made so far has posted its answer to the main-thread queue. The
  // headless driver waits so between frames, so that a replayed script meets each answer on
  // the same frame every time. A client that answers at once has nothing to wait for.
  virtual void WaitUntilAnswered() {}
  // A successful login signs the client in for the calls that follow.
  virtual void LoginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest& request,
                                        ResultCallback<LoginResult> onResult,
                                        ErrorCallback onError) = 0;
  virtual void LoginWithPlayFab(const LoginWithPlayFabRequest& request,
                                ResultCallback<LoginResult> onResult, ErrorCallback onError) = 0;
  virtual void GetTitleData(const GetTitleDataRequest& request,
                            ResultCallback<GetTitleDataResult> onResult, ErrorCallback onError) = 0;
  virtual void GetUserData(const GetUserDataRequest& request,
                           ResultCallback<GetUserDataResult> onResult, ErrorCallback onError) = 0;
  virtual void UpdateUserData(const UpdateUserDataRequest& request,
                              ResultCallback<UpdateUserDataResult> onResult,
                              ErrorCallback onError) = 0;
  virtual void UpdatePlayerStatistics(const UpdatePlayerStatisticsRequest& request,
                                      ResultCallback<UpdatePlayerStatisticsResult> onResult,
                                      ErrorCallback onError) = 0;
  virtual void SubtractUserVirtualCurrency(const SubtractUserVirtualCurrencyRequest& request,
                                           ResultCallback<ModifyUserVirtualCurrencyResult> onResult,
                                           ErrorCallback onError) = 0;
  virtual void AddUserVirtualCurrency(const AddUserVirtualCurrencyRequest& request,
                                      ResultCallback<ModifyUserVirtualCurrencyResult> onResult,
                                      ErrorCallback onError) = 0;
  virtual void GetUserInventory(const GetUserInventoryRequest& request,
                                ResultCallback<GetUserInventoryResult> onResult,
                                ErrorCallback onError) = 0;
  // Attaches a user name, password and e-mail to the account signed in.
  virtual void AddUsernamePassword(const AddUsernamePasswordRequest& request,
                                   ResultCallback<AddUsernamePasswordResult> onResult,
                                   ErrorCallback onError) = 0;
  // Needs no sign-in.
  virtual void SendAccountRecoveryEmail(const SendAccountRecoveryEmailRequest& request,
                                        ResultCallback<SendAccountRecoveryEmailResult> onResult,
                                        ErrorCallback onError) = 0;
  virtual void UpdateUserTitleDisplayName(const UpdateUserTitleDisplayNameRequest& request,
                                          ResultCallback<UpdateUserTitleDisplayNameResult> onResult,
                                          ErrorCallback onError) = 0;
  virtual void GetLeaderboardAroundPlayer(const GetLeaderboardAroundPlayerRequest& request,
                                          ResultCallback<GetLeaderboardAroundPlayerResult> onResult,
                                          ErrorCallback onError) = 0;
};

}  // namespace torchward
