#pragma once

#include <string>

#include "backend/backend_config.h"
#include "backend/backend_outcome.h"
#include "backend/backend_statistics.h"
#include "backend/backend_store.h"
#include "backend/backend_user_data.h"
#include "backend/backend_wallet.h"
#include "backend/client_api_types.h"
#include "engine/clock.h"

namespace torchward {

// The rules of the backend's Client API operations, apart from any transport: accounts by
// device or by user name and password (Argon2id), session tickets that act on their own
// player only and expire, title data, user data with its version, currencies, statistics,
// leaderboards, display names and recovery mail. The embedded client calls it in-process;
// the server puts HTTP in front of it. Each call checks its request, runs against the store
// and answers a result or the error the caller is told; passwords are never stored or logged.
// One thread at a time.
class BackendService {
 public:
  // Requires `store` and `clock` to outlive the service.
  BackendService(BackendStore& store, BackendConfig config, const engine::Clock& clock);

  BackendOutcome<LoginResult> LoginWithAndroidDeviceID(
      const LoginWithAndroidDeviceIDRequest& request);
  BackendOutcome<LoginResult> LoginWithPlayFab(const LoginWithPlayFabRequest& request);
  BackendOutcome<RegisterPlayFabUserResult> RegisterPlayFabUser(
      const RegisterPlayFabUserRequest& request);
  // Answers success for an address with no account too, writing no mail.
  BackendOutcome<SendAccountRecoveryEmailResult> SendAccountRecoveryEmail(
      const SendAccountRecoveryEmailRequest& request);

  // The calls below act for the player whose session `ticket` is.
  BackendOutcome<AddUsernamePasswordResult> AddUsernamePassword(
      const std::string& ticket, const AddUsernamePasswordRequest& request);
  BackendOutcome<GetTitleDataResult> GetTitleData(const std::string& ticket,
                                                  const GetTitleDataRequest& request);
  BackendOutcome<GetUserDataResult> GetUserData(const std::string& ticket,
                                                const GetUserDataRequest& request);
  BackendOutcome<UpdateUserDataResult> UpdateUserData(const std::string& ticket,
                                                      const UpdateUserDataRequest& request);
  BackendOutcome<GetUserInventoryResult> GetUserInventory(const std::string& ticket,
                                                          const GetUserInventoryRequest& request);
  BackendOutcome<ModifyUserVirtualCurrencyResult> AddUserVirtualCurrency(
      const std::string& ticket, const AddUserVirtualCurrencyRequest& request);
  BackendOutcome<ModifyUserVirtualCurrencyResult> SubtractUserVirtualCurrency(
      const std::string& ticket, const SubtractUserVirtualCurrencyRequest& request);
  BackendOutcome<UpdatePlayerStatisticsResult> UpdatePlayerStatistics(
      const std::string& ticket, const UpdatePlayerStatisticsRequest& request);
  BackendOutcome<GetLeaderboardAroundPlayerResult> GetLeaderboardAroundPlayer(
      const std::string& ticket, const GetLeaderboardAroundPlayerRequest& request);
  BackendOutcome<GetLeaderboardResult> GetLeaderboard(const std::string& ticket,
                                                      const GetLeaderboardRequest& request);
  BackendOutcome<UpdateUserTitleDisplayNameResult> UpdateUserTitleDisplayName(
      const std::string& ticket, const UpdateUserTitleDisplayNameRequest& request);

 private:
  // Runs `work` in one store transaction and turns a refusal or a storage failure into the
  // caller's error.
  template <class Result, class Work>
  BackendOutcome<Result> Answer(Work work);
  // The ticket's player; refuses a missing, unknown or expired ticket.
  std::string Authenticate(const std::string& ticket);
  void CheckTitle(const std::string& titleId) const;
  void CheckCredentials(const std::string& username, const std::string& password,
                        const std::string& email) const;
  std::string HashPassword(const std::string& password) const;
  BackendPlayer CreatePlayer(BackendPlayer player);
  LoginResult StartSession(const BackendPlayer& player, bool newlyCreated);
  ModifyUserVirtualCurrencyResult MoveCurrency(const std::string& ticket, const std::string& code,
                                               std::int32_t amount, bool add);
  static int ResultCount(std::optional<std::int32_t> requested);

  BackendStore& store_;
  BackendConfig config_;
  const engine::Clock& clock_;
  BackendUserData userData_;
  BackendWallet wallet_;
  BackendStatistics statistics_;
};

}  // namespace torchward
