#pragma once

#include <string>

#include "backend/backend_outcome.h"
#include "backend/backend_service.h"
#include "backend/client_api_operations.h"

namespace torchward {

// The service's member function of each operation.
template <class Operation>
struct ServiceRule;

#define TORCHWARD_SERVICE_RULE(name, request, result, access) \
  template <>                                                 \
  struct ServiceRule<operation::name> {                       \
    static constexpr auto kMember = &BackendService::name;    \
  };
TORCHWARD_ALL_OPERATIONS(TORCHWARD_SERVICE_RULE)
#undef TORCHWARD_SERVICE_RULE

// Runs one operation on the service: with the caller's session ticket (empty when none came)
// for an operation that acts for a player, without it for one anyone may call.
template <class Operation>
BackendOutcome<typename Operation::Result> RunOperation(
    BackendService& service, const std::string& ticket,
    const typename Operation::Request& request) {
  constexpr auto member = ServiceRule<Operation>::kMember;
  if constexpr (Operation::kAccess == OperationAccess::kSigned) {
    return (service.*member)(ticket, request);
  } else {
    return (service.*member)(request);
  }
}

}  // namespace torchward
