#pragma once

#include <nlohmann/json.hpp>

#include "backend/client_api_types.h"

namespace torchward {

// The Client API as the game's HTTP client writes its requests and reads its answers: a
// request's body holds only what the game set (a client adds the title id), and an answer's
// `data` is read leniently, members the game has no use for skipped. Read throws a json
// exception when the data lacks what the result needs.
namespace client_json {

nlohmann::json Body(const LoginWithAndroidDeviceIDRequest& request);
nlohmann::json Body(const LoginWithPlayFabRequest& request);
nlohmann::json Body(const SendAccountRecoveryEmailRequest& request);
nlohmann::json Body(const AddUsernamePasswordRequest& request);
nlohmann::json Body(const GetTitleDataRequest& request);
nlohmann::json Body(const GetUserDataRequest& request);
nlohmann::json Body(const UpdateUserDataRequest& request);
nlohmann::json Body(const GetUserInventoryRequest& request);
nlohmann::json Body(const AddUserVirtualCurrencyRequest& request);
nlohmann::json Body(const SubtractUserVirtualCurrencyRequest& request);
nlohmann::json Body(const UpdatePlayerStatisticsRequest& request);
nlohmann::json Body(const GetLeaderboardAroundPlayerRequest& request);
nlohmann::json Body(const UpdateUserTitleDisplayNameRequest& request);

void Read(const nlohmann::json& data, LoginResult& result);
void Read(const nlohmann::json& data, GetTitleDataResult& result);
void Read(const nlohmann::json& data, GetUserDataResult& result);
void Read(const nlohmann::json& data, UpdateUserDataResult& result);
void Read(const nlohmann::json& data, UpdatePlayerStatisticsResult& result);
void Read(const nlohmann::json& data, ModifyUserVirtualCurrencyResult& result);
void Read(const nlohmann::json& data, GetUserInventoryResult& result);
void Read(const nlohmann::json& data, AddUsernamePasswordResult& result);
void Read(const nlohmann::json& data, SendAccountRecoveryEmailResult& result);
void Read(const nlohmann::json& data, UpdateUserTitleDisplayNameResult& result);
void Read(const nlohmann::json& data, GetLeaderboardAroundPlayerResult& result);

}  // namespace client_json
}  // namespace torchward
