#pragma once

#include <nlohmann/json.hpp>
#include <type_traits>

#include "backend/client_api_operations.h"

namespace torchward {

// The results of the Client API operations as the `data` object of a success envelope:
// written by the server with the members named and typed as the official SDKs read them; read
// by the game's HTTP client leniently, skipping what the game has no use for. Read throws a
// json exception when the data lacks what the result needs.
namespace wire {

#define TORCHWARD_WIRE_WRITE(name, request, result, access) \
  nlohmann::json Write(const result& value);
TORCHWARD_ALL_OPERATIONS(TORCHWARD_WIRE_WRITE)
#undef TORCHWARD_WIRE_WRITE

#define TORCHWARD_WIRE_READ(name, request, result, access) \
  void Read(const nlohmann::json& data, std::type_identity_t<result>& into);
TORCHWARD_GAME_OPERATIONS(TORCHWARD_WIRE_READ)
#undef TORCHWARD_WIRE_READ

}  // namespace wire
}  // namespace torchward
