#pragma once

#include <nlohmann/json.hpp>

#include "backend/client_api_operations.h"
#include "backend/wire_json.h"

namespace torchward {

// The request bodies of the Client API operations: read by the server, where members the
// service has no use for (an SDK's InfoRequestParameters, CustomTags) are ignored and one of
// the wrong type throws WireFieldError; written by the game's HTTP client, with only what the
// game set and no title id (the client adds the one of its settings).
namespace wire {

// The request of one operation read from its body: `Read<operation::GetUserData::Request>`.
template <class Request>
Request Read(const WireObject& body);

#define TORCHWARD_WIRE_READ(name, request, result, access) \
  template <>                                              \
  request Read<request>(const WireObject& body);
TORCHWARD_ALL_OPERATIONS(TORCHWARD_WIRE_READ)
#undef TORCHWARD_WIRE_READ

#define TORCHWARD_WIRE_WRITE(name, request, result, access) \
  nlohmann::json Write(const request& value);
TORCHWARD_GAME_OPERATIONS(TORCHWARD_WIRE_WRITE)
#undef TORCHWARD_WIRE_WRITE

}  // namespace wire
}  // namespace torchward
