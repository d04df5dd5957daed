#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "backend/playfab_error.h"

namespace torchward {

// An error as the wire carries it: the PlayFabError's members plus the details by field and,
// for a rate limit, when to come back.
struct WireError {
  int HttpCode = 400;
  std::string Error;
  int ErrorCode = 0;
  std::string ErrorMessage;
  std::map<std::string, std::vector<std::string>> Details;
  std::optional<int> RetryAfterSeconds;
};

// The envelopes every answer comes in: {"code":200,"status":"OK","data":{...}} or
// {"code":400,"status":"BadRequest","error":...,"errorCode":...,"errorMessage":...}.
namespace wire {

// The HTTP status's name as the service spells it ("BadRequest", "TooManyRequests").
std::string StatusName(int httpCode);
nlohmann::json SuccessEnvelope(nlohmann::json data);
nlohmann::json ErrorEnvelope(const WireError& error);
// The service's refusal on the wire. A message of the form "Field: text" names the field it
// is about, and says so in errorDetails.
WireError FromPlayFabError(const PlayFabError& error);
WireError MakeWireError(int httpCode, int errorCode, std::string message);

}  // namespace wire
}  // namespace torchward
