#pragma once

#include <string_view>

#include "backend/client_api_types.h"

namespace torchward {

// Who may call an operation.
enum class OperationAccess {
  kSignsIn,  // anyone; the answer's session ticket signs the caller's calls after it
  kOpen,     // anyone, with no ticket
  kSigned,   // only with a session ticket, acting for the ticket's player
};

// Every Client API operation, once: X(Name, Request, Result, Access). The game's ClientApi,
// its three clients and the server's dispatch are all made from these lists, and the backend
// service has one member function of each name. The game calls the first list; the second
// only the server answers (other tools and the official SDKs call them).
#define TORCHWARD_GAME_OPERATIONS(X)                                                              \
  X(LoginWithAndroidDeviceID, LoginWithAndroidDeviceIDRequest, LoginResult, kSignsIn)             \
  X(LoginWithPlayFab, LoginWithPlayFabRequest, LoginResult, kSignsIn)                             \
  X(SendAccountRecoveryEmail, SendAccountRecoveryEmailRequest, SendAccountRecoveryEmailResult,    \
    kOpen)                                                                                        \
  X(AddUsernamePassword, AddUsernamePasswordRequest, AddUsernamePasswordResult, kSigned)          \
  X(GetTitleData, GetTitleDataRequest, GetTitleDataResult, kSigned)                               \
  X(GetUserData, GetUserDataRequest, GetUserDataResult, kSigned)                                  \
  X(UpdateUserData, UpdateUserDataRequest, UpdateUserDataResult, kSigned)                         \
  X(GetUserInventory, GetUserInventoryRequest, GetUserInventoryResult, kSigned)                   \
  X(AddUserVirtualCurrency, AddUserVirtualCurrencyRequest, ModifyUserVirtualCurrencyResult,       \
    kSigned)                                                                                      \
  X(SubtractUserVirtualCurrency, SubtractUserVirtualCurrencyRequest,                              \
    ModifyUserVirtualCurrencyResult, kSigned)                                                     \
  X(UpdatePlayerStatistics, UpdatePlayerStatisticsRequest, UpdatePlayerStatisticsResult, kSigned) \
  X(GetLeaderboardAroundPlayer, GetLeaderboardAroundPlayerRequest,                                \
    GetLeaderboardAroundPlayerResult, kSigned)                                                    \
  X(UpdateUserTitleDisplayName, UpdateUserTitleDisplayNameRequest,                                \
    UpdateUserTitleDisplayNameResult, kSigned)

#define TORCHWARD_SERVER_ONLY_OPERATIONS(X)                                               \
  X(RegisterPlayFabUser, RegisterPlayFabUserRequest, RegisterPlayFabUserResult, kSignsIn) \
  X(GetLeaderboard, GetLeaderboardRequest, GetLeaderboardResult, kSigned)

#define TORCHWARD_ALL_OPERATIONS(X) TORCHWARD_GAME_OPERATIONS(X) TORCHWARD_SERVER_ONLY_OPERATIONS(X)

// Each operation as a type, for the code that handles them all alike:
// operation::GetUserData::Request, ::Result, ::kName, ::kAccess.
namespace operation {

#define TORCHWARD_OPERATION_TYPE(name, request, result, access)         \
  struct name {                                                         \
    using Request = request;                                            \
    using Result = result;                                              \
    static constexpr std::string_view kName = #name;                    \
    static constexpr OperationAccess kAccess = OperationAccess::access; \
  };
TORCHWARD_ALL_OPERATIONS(TORCHWARD_OPERATION_TYPE)
#undef TORCHWARD_OPERATION_TYPE

}  // namespace operation

// `Into<Operation...>` of the operations a list macro names: the list is written as
// `OperationsInto<Into, void TORCHWARD_GAME_OPERATIONS(TORCHWARD_OPERATION_AFTER_COMMA)>`,
// each entry bringing its own comma after the leading void.
template <template <class...> class Into, class Void, class... Operations>
using OperationsInto = Into<Operations...>;
#define TORCHWARD_OPERATION_AFTER_COMMA(name, request, result, access) , operation::name

}  // namespace torchward
