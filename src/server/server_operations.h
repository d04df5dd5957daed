#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "backend/backend_service.h"
#include "backend/wire_json.h"

namespace torchward {

// What one operation answered: the success envelope's `data`, or the service's error.
struct WireAnswer {
  std::optional<nlohmann::json> Data;
  PlayFabError Error;
};

// One Client API operation: reads its body, calls the service with the caller's ticket (empty
// when none came) and writes the result. Throws WireFieldError for a mistyped member.
using ServerOperation = WireAnswer (*)(BackendService& service, const WireObject& body,
                                       const std::string& ticket);

// The operation of that name, or null when the server has none.
const ServerOperation* FindServerOperation(std::string_view name);

}  // namespace torchward
