#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "services/playfab_error.h"

namespace torchward {

struct StatisticUpdate {
  std::string StatisticName;
  std::int32_t Value = 0;
};

struct UpdatePlayerStatisticsRequest {
  std::vector<StatisticUpdate> Statistics;
};
struct UpdatePlayerStatisticsResult {};

struct UpdateUserDataRequest {
  // A value of none removes the key.
  std::map<std::string, std::optional<std::string>> Data;
};
struct UpdateUserDataResult {
  std::uint32_t DataVersion = 0;
};

struct SubtractUserVirtualCurrencyRequest {
  std::string VirtualCurrency;  // "GM" (gems) or "DV" (daily videos)
  std::int32_t Amount = 0;
};
struct AddUserVirtualCurrencyRequest {
  std::string VirtualCurrency;
  std::int32_t Amount = 0;
};
struct ModifyUserVirtualCurrencyResult {
  std::string PlayFabId;
  std::string VirtualCurrency;
  std::int32_t BalanceChange = 0;
  std::int32_t Balance = 0;
};

struct GetUserInventoryRequest {};
struct GetUserInventoryResult {
  // The balance of each currency by its code.
  std::map<std::string, std::int32_t> VirtualCurrency;
};

struct LoginWithAndroidDeviceIDRequest {
  std::string AndroidDeviceId;
  bool CreateAccount = true;
};
struct LoginWithPlayFabRequest {
  std::string Username;
  std::string Password;
};
struct LoginResult {
  std::string PlayFabId;
  std::string SessionTicket;
  bool NewlyCreated = false;
};

struct GetTitleDataRequest {
  std::vector<std::string> Keys;  // empty: every key
};
struct GetTitleDataResult {
  std::map<std::string, std::string> Data;
};

struct GetUserDataRequest {
  std::string PlayFabId;          // empty: the signed-in player
  std::vector<std::string> Keys;  // empty: every key
};
struct UserDataRecord {
  std::string Value;
};
struct GetUserDataResult {
  std::map<std::string, UserDataRecord> Data;
  std::uint32_t DataVersion = 0;
};

struct AddUsernamePasswordRequest {
  std::string Username;
  std::string Password;
  std::string Email;
};
struct AddUsernamePasswordResult {
  std::string Username;
};

// The client adds the title id of its settings.
struct SendAccountRecoveryEmailRequest {
  std::string Email;
};
struct SendAccountRecoveryEmailResult {};

struct UpdateUserTitleDisplayNameRequest {
  std::string DisplayName;
};
struct UpdateUserTitleDisplayNameResult {
  std::string DisplayName;
};

struct GetLeaderboardAroundPlayerRequest {
  std::string StatisticName;
  std::int32_t MaxResultsCount = 100;
};
struct PlayerLeaderboardEntry {
  std::string PlayFabId;
  std::optional<std::string> DisplayName;  // none for a player who never chose one
  std::int32_t StatValue = 0;
  std::int32_t Position = 0;  // 0 for the first place
};
struct GetLeaderboardAroundPlayerResult {
  std::vector<PlayerLeaderboardEntry> Leaderboard;
};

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
