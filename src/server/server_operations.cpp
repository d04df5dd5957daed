/*
 * Maps an operation's name to a function that reads its request from the JSON body, runs it on the
 * service and writes its result or error, with one table entry for each operation in
 * TORCHWARD_ALL_OPERATIONS.
 */
#include "server/server_operations.h"

#include <functional>
#include <map>

#include "backend/backend_operation.h"
#include "backend/wire_requests.h"
#include "backend/wire_results.h"

namespace torchward {

namespace {

template <class Result>
WireAnswer Answer(const BackendOutcome<Result>& outcome) {
  if (outcome.Ok()) {
    return {wire::Write(outcome.Value()), {}};
  }
  return {std::nullopt, outcome.Error()};
}

template <class Operation>
WireAnswer Run(BackendService& service, const WireObject& body, const std::string& ticket) {
  return Answer(
      RunOperation<Operation>(service, ticket, wire::Read<typename Operation::Request>(body)));
}

const std::map<std::string, ServerOperation, std::less<>>& Operations() {
#define TORCHWARD_SERVER_OPERATION(name, request, result, access) \
  {std::string(operation::name::kName), &Run<operation::name>},
  // Built on the first call, with other threads waiting for it, and not changed afterwards, so a
  // pointer from FindServerOperation stays valid as long as the table lives.
  static const std::map<std::string, ServerOperation, std::less<>> operations = {
      TORCHWARD_ALL_OPERATIONS(TORCHWARD_SERVER_OPERATION)};
#undef TORCHWARD_SERVER_OPERATION
  return operations;
}

}  // namespace

const ServerOperation* FindServerOperation(std::string_view name) {
  const auto& operations = Operations();
  const auto found = operations.find(name);
  return found == operations.end() ? nullptr : &found->second;
}

}  // namespace torchward
