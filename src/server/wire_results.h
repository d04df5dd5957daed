#pragma once

#include <nlohmann/json.hpp>

#include "backend/client_api_types.h"

namespace torchward {

// The service's results as the `data` object of a success envelope, with the members named
// and typed as the official SDKs read them.
namespace wire {

nlohmann::json Write(const LoginResult& result);
nlohmann::json Write(const RegisterPlayFabUserResult& result);
nlohmann::json Write(const SendAccountRecoveryEmailResult& result);
nlohmann::json Write(const AddUsernamePasswordResult& result);
nlohmann::json Write(const GetTitleDataResult& result);
nlohmann::json Write(const GetUserDataResult& result);
nlohmann::json Write(const UpdateUserDataResult& result);
nlohmann::json Write(const GetUserInventoryResult& result);
nlohmann::json Write(const ModifyUserVirtualCurrencyResult& result);
nlohmann::json Write(const UpdatePlayerStatisticsResult& result);
nlohmann::json Write(const GetLeaderboardResult& result);
nlohmann::json Write(const UpdateUserTitleDisplayNameResult& result);

}  // namespace wire
}  // namespace torchward
