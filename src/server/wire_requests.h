#pragma once

#include "backend/client_api_operations.h"
#include "server/wire_json.h"

namespace torchward {

// The request bodies of the Client API operations read into the service's request structs.
// Members the service has no use for (an SDK's InfoRequestParameters, CustomTags) are ignored;
// one of the wrong type throws WireFieldError.
namespace wire {

// The request of one operation read from its body: `Read<operation::GetUserData::Request>`.
template <class Request>
Request Read(const WireObject& body);

#define TORCHWARD_WIRE_READ(name, request, result, access) \
  template <>                                              \
  request Read<request>(const WireObject& body);
TORCHWARD_ALL_OPERATIONS(TORCHWARD_WIRE_READ)
#undef TORCHWARD_WIRE_READ

}  // namespace wire
}  // namespace torchward
