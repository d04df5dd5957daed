/*
 * Answers one Client API request by passing it through checks that may each end it: body size, the
 * address's and then the ticket's rate limit, operation name, content type, JSON. Only a request
 * that passes them borrows a service from the pool and runs the operation. Handle wraps this work,
 * which Answer does, turns an exception into a 500 and then applies the header that asks for
 * errors as HTTP 200. Worker threads share the pool, the two limiters and the log, whose calls
 * here go through a mutex.
 */
#include "server/server_request_handler.h"

#include <algorithm>
#include <cctype>

#include "backend/backend_errors.h"
#include "backend/client_api_operations.h"
#include "backend/wire_json.h"
#include "engine/log.h"
#include "server/server_operations.h"
#include "server/wire_envelope.h"

namespace torchward {

namespace {

using nlohmann::json;
using namespace backend_error;

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  const auto last = text.find_last_not_of(" \t");
  // Empty or blank text has no first character to keep, and substr at npos would throw.
  return first == std::string_view::npos ? std::string()
                                         : std::string(text.substr(first, last - first + 1));
}

// Header names compare without case.
std::string HeaderOf(const ServerRequest& request, std::string_view name) {
  const std::string wanted = Lower(name);
  for (const auto& [key, value] : request.Headers) {
    if (Lower(key) == wanted) {
      return Trimmed(value);
    }
  }
  return {};
}

// application/json, bare or with the charset SDKs add.
bool IsJsonContentType(const std::string& value) {
  const std::string lower = Lower(value);
  const std::size_t semicolon = lower.find(';');
  // Without a semicolon, npos as the length keeps the whole value. "application/json;
  // charset=UTF-8" splits at index 16 into the type and "charset=utf-8", both already in lower
  // case.
  if (Trimmed(lower.substr(0, semicolon)) != "application/json") {
    return false;
  }
  if (semicolon == std::string::npos) {
    return true;
  }
  const std::string parameter = Trimmed(lower.substr(semicolon + 1));
  return parameter == "charset=utf-8" || parameter == "charset=\"utf-8\"";
}

// No request of the Client API nests deeper than a few levels; a deeper body is refused
// before it is built, so that nothing recursive ever walks it.
constexpr int kDeepestBody = 16;
constexpr std::size_t kLongestTicketKey = 128;

json ParseBody(const std::string& body) {
  const json::parser_callback_t shallow = [](int depth, json::parse_event_t /*event*/,
                                             json& /*parsed*/) {
    if (depth > kDeepestBody) {
      // Throwing stops the parse at once; returning false would only drop this value and read on.
      throw std::length_error("nested too deep");
    }
    return true;
  };
  try {
    return json::parse(body, shallow, false);
  } catch (const std::length_error&) {
    // The same value a syntax error gives with the parser's exceptions turned off, so Answer
    // refuses both with one check.
    return json(json::value_t::discarded);
  }
}

std::string Text(const json& envelope) {
  // Text from a request can come back in an error message, and dump would by default throw on
  // invalid UTF-8; here the bad bytes become U+FFFD.
  return envelope.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

// services_ binds to the pool that ownServices_ has just made. This needs ownServices_ declared
// first in the class, since members are initialised in the order of their declaration.
ServerRequestHandler::ServerRequestHandler(BackendService& service, ServerLimits limits,
                                           const RateLimiter::Now& now)
    : ownServices_(std::make_unique<BackendServicePool>(std::vector<BackendService*>{&service})),
      services_(*ownServices_),
      limits_(limits),
      ticketLimiter_(limits.TicketRequestsPerMinute, now),
      addressLimiter_(limits.AddressRequestsPerMinute, now) {}

ServerRequestHandler::ServerRequestHandler(BackendServicePool& services, ServerLimits limits,
                                           const RateLimiter::Now& now)
    : services_(services),
      limits_(limits),
      ticketLimiter_(limits.TicketRequestsPerMinute, now),
      addressLimiter_(limits.AddressRequestsPerMinute, now) {}

std::string ServerRequestHandler::OperationOfPath(std::string_view path) {
  // The query goes before the prefix is compared; without a '?', npos keeps the whole path. The
  // rest is not checked here: "/Client/A/B" gives "A/B", which Answer then looks up like any other
  // name.
  path = path.substr(0, path.find('?'));
  constexpr std::string_view kPrefix = "/Client/";
  if (!path.starts_with(kPrefix)) {
    return {};
  }
  return std::string(path.substr(kPrefix.size()));
}

ServerResponse ServerRequestHandler::Respond(const WireError& error) {
  ServerResponse response;
  response.Status = error.HttpCode;
  response.Body = Text(wire::ErrorEnvelope(error));
  response.RetryAfterSeconds = error.RetryAfterSeconds;
  return response;
}

ServerResponse ServerRequestHandler::BodyTooLarge() {
  ServerResponse response =
      Respond(wire::MakeWireError(413, kInvalidParams, "The request body is over 1 MiB"));
  response.CloseConnection = true;
  return response;
}

ServerResponse ServerRequestHandler::NotFound() {
  return Respond(wire::MakeWireError(404, kInvalidParams, "No such operation"));
}

ServerResponse ServerRequestHandler::TransportRefusal(int httpStatus) {
  if (httpStatus == 413) {
    return BodyTooLarge();
  }
  if (httpStatus == 404 || httpStatus == 405) {
    return NotFound();
  }
  ServerResponse response =
      Respond(wire::MakeWireError(httpStatus, kInvalidParams, "The request could not be read"));
  response.CloseConnection = true;
  return response;
}

ServerResponse ServerRequestHandler::Handle(const ServerRequest& request) {
  ServerResponse response;
  try {
    response = Answer(request);
  } catch (const std::exception& failure) {
    {
      std::lock_guard lock(logMutex_);
      // The name comes from the client and may be long, so the log takes 64 characters of it. The
      // exception's text goes to the log only, not into the answer.
      engine::Log::Error("torchward-server: " + request.Operation.substr(0, 64) +
                         " failed: " + failure.what());
    }
    response = Respond(wire::MakeWireError(500, kInternalServerError, "The server failed"));
  }
  // Some SDKs ask for every error as HTTP 200; the real status stays in the body's code.
  if (Lower(HeaderOf(request, "X-ReportErrorAsSuccess")) == "true") {
    response.Status = 200;
  }
  return response;
}

ServerResponse ServerRequestHandler::Answer(const ServerRequest& request) {
  if (request.Body.size() > limits_.MaxBodyBytes) {
    return BodyTooLarge();
  }
  const std::string ticket = HeaderOf(request, "X-Authorization");
  // A real ticket is 64 characters; a longer one is no ticket and must not grow the table.
  int wait = addressLimiter_.Take(request.PeerAddress);
  // A request refused for its address does not reach the ticket limiter, so one address sending
  // ever new tickets adds no more of them than its own limit lets through. A request without a
  // ticket counts against its address alone. The wait is 0 when the request may go on, else the
  // seconds sent as RetryAfterSeconds.
  if (wait == 0 && !ticket.empty()) {
    wait = ticketLimiter_.Take(ticket.substr(0, kLongestTicketKey));
  }
  if (wait > 0) {
    WireError error =
        wire::MakeWireError(429, kAPIClientRequestRateLimitExceeded, "Too many requests");
    error.RetryAfterSeconds = wait;
    return Respond(error);
  }
  const ServerOperation* operation = FindServerOperation(request.Operation);
  if (operation == nullptr) {
    return NotFound();
  }
  if (!IsJsonContentType(HeaderOf(request, "Content-Type"))) {
    return Respond(
        wire::MakeWireError(400, kInvalidContentType, "The body must be application/json"));
  }
  const json parsed = ParseBody(request.Body);
  if (parsed.is_discarded() || !parsed.is_object()) {
    return Respond(wire::MakeWireError(400, kInvalidParams, "The body is not a JSON object"));
  }
  WireAnswer answer;
  try {
    const WireObject body(parsed, "");
    // The lease lasts until the end of this block, also when the operation throws, so the service
    // is given back before the envelope is written and the mail hook runs.
    const BackendServicePool::Lease service = services_.Borrow();
    answer = (*operation)(*service, body, ticket);
  } catch (const WireFieldError& wrong) {
    WireError error = wire::MakeWireError(400, kInvalidParams, wrong.what());
    error.Details[wrong.Field()] = {wrong.what()};
    return Respond(error);
  }
  if (!answer.Data) {
    return Respond(wire::FromPlayFabError(answer.Error));
  }
  if (request.Operation == operation::SendAccountRecoveryEmail::kName && afterRecoveryMail_) {
    afterRecoveryMail_();
  }
  ServerResponse response;
  response.Body = Text(wire::SuccessEnvelope(std::move(*answer.Data)));
  return response;
}

// No lock guards the hook, and Answer reads it on the worker threads, so setting it while requests
// run would be a data race.
void ServerRequestHandler::SetAfterRecoveryMail(std::function<void()> hook) {
  afterRecoveryMail_ = std::move(hook);
}

}  // namespace torchward
