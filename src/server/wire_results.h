#pragma once

#include <nlohmann/json.hpp>

#include "backend/backend_requests.h"

namespace torchward {

// The service's results as the `data` object of a success envelope, with the members named
// and typed as the official SDKs read them.
namespace wire {

nlohmann::json Write(const BackendLoginResult& result);
nlohmann::json Write(const BackendRegisterPlayFabUserResult& result);
nlohmann::json Write(const BackendSendAccountRecoveryEmailResult& result);
nlohmann::json Write(const BackendAddUsernamePasswordResult& result);
nlohmann::json Write(const BackendGetTitleDataResult& result);
nlohmann::json Write(const BackendGetUserDataResult& result);
nlohmann::json Write(const UpdateUserDataResult& result);
nlohmann::json Write(const BackendInventoryResult& result);
nlohmann::json Write(const ModifyUserVirtualCurrencyResult& result);
nlohmann::json Write(const UpdatePlayerStatisticsResult& result);
nlohmann::json Write(const BackendGetLeaderboardResult& result);
nlohmann::json Write(const BackendUpdateUserTitleDisplayNameResult& result);

}  // namespace wire
}  // namespace torchward
