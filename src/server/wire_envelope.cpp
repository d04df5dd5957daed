/*
 * Builds the JSON envelopes and the WireError behind the failing ones. A service error comes in
 * through FromPlayFabError and one of the server's own through MakeWireError; ErrorEnvelope then
 * writes either, leaving out the field details and the retry time when there are none.
 */
#include "server/wire_envelope.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "backend/backend_errors.h"

namespace torchward::wire {

using nlohmann::json;

std::string StatusName(int httpCode) {
  switch (httpCode) {
    case 200:
      return "OK";
    case 400:
      return "BadRequest";
    case 401:
      return "Unauthorized";
    case 404:
      return "NotFound";
    case 413:
      return "RequestEntityTooLarge";
    case 429:
      return "TooManyRequests";
    case 500:
      return "InternalServerError";
    case 503:
      return "ServiceUnavailable";
    default:
      return "Error";
  }
}

json SuccessEnvelope(json data) {
  return {{"code", 200}, {"status", "OK"}, {"data", std::move(data)}};
}

json ErrorEnvelope(const WireError& error) {
  json envelope = {{"code", error.HttpCode},
                   {"status", StatusName(error.HttpCode)},
                   {"error", error.Error},
                   {"errorCode", error.ErrorCode},
                   {"errorMessage", error.ErrorMessage}};
  if (!error.Details.empty()) {
    envelope["errorDetails"] = error.Details;
  }
  if (error.RetryAfterSeconds) {
    envelope["retryAfterSeconds"] = *error.RetryAfterSeconds;
  }
  return envelope;
}

WireError FromPlayFabError(const PlayFabError& error) {
  WireError wire{error.HttpCode, error.Error, error.ErrorCode, error.ErrorMessage, {}, {}};
  const std::size_t colon = error.ErrorMessage.find(": ");
  // "Email: is taken" has its colon at 5, which gives the field "Email" and the detail "is taken".
  // "Not saved: disk full" gives no field, because the blank in "Not saved" fails the test below.
  const auto field = std::string_view(error.ErrorMessage).substr(0, colon);
  if (colon != std::string::npos && colon > 0 &&
      std::all_of(field.begin(), field.end(),
                  [](unsigned char c) { return std::isalnum(c) || c == '_'; })) {
    wire.Details[std::string(field)] = {error.ErrorMessage.substr(colon + 2)};
  }
  return wire;
}

WireError MakeWireError(int httpCode, int errorCode, std::string message) {
  // The status given by the caller replaces the one that belongs to the error code, so the same
  // kInvalidParams can go out as 400, 404 or 413.
  WireError error = FromPlayFabError(MakeBackendError(errorCode, std::move(message)));
  error.HttpCode = httpCode;
  return error;
}

}  // namespace torchward::wire
