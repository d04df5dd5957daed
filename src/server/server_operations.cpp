#include "server/server_operations.h"

#include <functional>
#include <map>

#include "server/wire_requests.h"
#include "server/wire_results.h"

namespace torchward {

namespace {

template <class Result>
WireAnswer Answer(const BackendOutcome<Result>& outcome) {
  if (outcome.Ok()) {
    return {wire::Write(outcome.Value()), {}};
  }
  return {std::nullopt, outcome.Error()};
}

using Body = const WireObject&;
using Ticket = const std::string&;

const std::map<std::string, ServerOperation, std::less<>>& Operations() {
  static const std::map<std::string, ServerOperation, std::less<>> operations = {
      {"LoginWithAndroidDeviceID",
       [](BackendService& service, Body body, Ticket) {
         return Answer(service.LoginWithAndroidDeviceID(wire::ReadLoginWithAndroidDeviceID(body)));
       }},
      {"LoginWithPlayFab",
       [](BackendService& service, Body body, Ticket) {
         return Answer(service.LoginWithPlayFab(wire::ReadLoginWithPlayFab(body)));
       }},
      {"RegisterPlayFabUser",
       [](BackendService& service, Body body, Ticket) {
         return Answer(service.RegisterPlayFabUser(wire::ReadRegisterPlayFabUser(body)));
       }},
      {"SendAccountRecoveryEmail",
       [](BackendService& service, Body body, Ticket) {
         return Answer(service.SendAccountRecoveryEmail(wire::ReadSendAccountRecoveryEmail(body)));
       }},
      {"AddUsernamePassword",
       [](BackendService& service, Body body, Ticket ticket) {
         return Answer(service.AddUsernamePassword(ticket, wire::ReadAddUsernamePassword(body)));
       }},
      {"GetTitleData",
       [](BackendService& service, Body body, Ticket ticket) {
         return Answer(service.GetTitleData(ticket, wire::ReadGetTitleData(body)));
       }},
      {"GetUserData",
       [](BackendService& service, Body body, Ticket ticket) {
         return Answer(service.GetUserData(ticket, wire::ReadGetUserData(body)));
       }},
      {"UpdateUserData",
       [](BackendService& service, Body body, Ticket ticket) {
         return Answer(service.UpdateUserData(ticket, wire::ReadUpdateUserData(body)));
       }},
      {"GetUserInventory",
       [](BackendService& service, Body /*body*/, Ticket ticket) {
         return Answer(service.GetUserInventory(ticket, {}));
       }},
      {"AddUserVirtualCurrency",
       [](BackendService& service, Body body, Ticket ticket) {
         return Answer(
             service.AddUserVirtualCurrency(ticket, wire::ReadAddUserVirtualCurrency(body)));
       }},
      {"SubtractUserVirtualCurrency",
       [](BackendService& service, Body body, Ticket ticket) {
         return Answer(service.SubtractUserVirtualCurrency(
             ticket, wire::ReadSubtractUserVirtualCurrency(body)));
       }},
      {"UpdatePlayerStatistics",
       [](BackendService& service, Body body, Ticket ticket) {
         return Answer(
             service.UpdatePlayerStatistics(ticket, wire::ReadUpdatePlayerStatistics(body)));
       }},
      {"GetLeaderboardAroundPlayer",
       [](BackendService& service, Body body, Ticket ticket) {
         return Answer(service.GetLeaderboardAroundPlayer(
             ticket, wire::ReadGetLeaderboardAroundPlayer(body)));
       }},
      {"GetLeaderboard",
       [](BackendService& service, Body body, Ticket ticket) {
         return Answer(service.GetLeaderboard(ticket, wire::ReadGetLeaderboard(body)));
       }},
      {"UpdateUserTitleDisplayName",
       [](BackendService& service, Body body, Ticket ticket) {
         return Answer(service.UpdateUserTitleDisplayName(
             ticket, wire::ReadUpdateUserTitleDisplayName(body)));
       }},
  };
  return operations;
}

}  // namespace

const ServerOperation* FindServerOperation(std::string_view name) {
  const auto& operations = Operations();
  const auto found = operations.find(name);
  return found == operations.end() ? nullptr : &found->second;
}

}  // namespace torchward
