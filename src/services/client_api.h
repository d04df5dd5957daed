#pragma once

#include <functional>
#include <string>
#include <utility>
#include <variant>

#include "backend/client_api_operations.h"
#include "backend/playfab_error.h"

namespace torchward {

template <class Result>
using ResultCallback = std::function<void(const Result&)>;
using ErrorCallback = std::function<void(const PlayFabError&)>;

// One call of an operation as the game made it.
template <class Operation>
struct ClientCall {
  typename Operation::Request request;
  ResultCallback<typename Operation::Result> onResult;
  ErrorCallback onError;
};

// A call of any operation the game calls.
template <class... Operations>
using AnyClientCallOf = std::variant<ClientCall<Operations>...>;
using AnyClientCall =
    OperationsInto<AnyClientCallOf,
                   void TORCHWARD_GAME_OPERATIONS(TORCHWARD_OPERATION_AFTER_COMMA)>;

// The backend's Client API as the game calls it: one member function for each operation of
// TORCHWARD_GAME_OPERATIONS, named after it (LoginWithAndroidDeviceID, GetUserData, ...), which
// hands the call to the client's Send. A successful login signs the client in for the calls
// that follow. Every call ends in exactly one result or one error callback, delivered on the
// main thread (through the main-thread queue), never inside the call itself.
class ClientApi {
 public:
  virtual ~ClientApi() = default;

  virtual bool IsClientLoggedIn() const = 0;
  // Blocks until every call made so far has posted its answer to the main-thread queue. The
  // headless driver waits so between frames, so that a replayed script meets each answer on
  // the same frame every time. A client that answers at once has nothing to wait for.
  virtual void WaitUntilAnswered() {}

#define TORCHWARD_CLIENT_CALL(name, request, result, access)                               \
  void name(const request& call, ResultCallback<result> onResult, ErrorCallback onError) { \
    Send(ClientCall<operation::name>{call, std::move(onResult), std::move(onError)});      \
  }
  TORCHWARD_GAME_OPERATIONS(TORCHWARD_CLIENT_CALL)
#undef TORCHWARD_CLIENT_CALL

 protected:
  // Starts one call; its answer comes later, as above.
  virtual void Send(AnyClientCall call) = 0;
};

}  // namespace torchward
