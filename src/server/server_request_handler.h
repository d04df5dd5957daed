#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backend/backend_service.h"
#include "server/backend_service_pool.h"
#include "server/rate_limiter.h"
#include "server/server_limits.h"

namespace torchward {

struct WireError;

// One request as it came off the connection.
struct ServerRequest {
  std::string Operation;  // the <Operation> of /Client/<Operation>
  std::vector<std::pair<std::string, std::string>> Headers;
  std::string Body;
  std::string PeerAddress;
};

struct ServerResponse {
  int Status = 200;
  std::string Body;  // always a JSON envelope
  bool CloseConnection = false;
  std::optional<int> RetryAfterSeconds;  // for the Retry-After header of a 429
};

// The server's answer to one Client API request, apart from any transport: it checks the
// size, the rate limits, the content type and the JSON, reads the operation's body, calls the
// BackendService and writes the envelope. The HTTP server calls it from its worker threads;
// tests and the fuzzer call it directly. It never throws: any failure is a 500 answer.
// Requests run at once on as many services as it is given; the rate limits are shared by all.
class ServerRequestHandler {
 public:
  // One service, which the requests take turns on. Requires `service` to outlive the handler;
  // `now` times the rate limits.
  ServerRequestHandler(BackendService& service, ServerLimits limits,
                       const RateLimiter::Now& now = &std::chrono::steady_clock::now);
  // Each request on a service borrowed from `services`, which must outlive the handler.
  ServerRequestHandler(BackendServicePool& services, ServerLimits limits,
                       const RateLimiter::Now& now = &std::chrono::steady_clock::now);

  ServerResponse Handle(const ServerRequest& request);

  // Called (outside the service's lock, on the request's thread) after each
  // SendAccountRecoveryEmail that succeeded, so that a mail left in the outbox goes out.
  // Set before the first request.
  void SetAfterRecoveryMail(std::function<void()> hook);

  // The operation named by a request path ("/Client/GetTitleData?sdk=x" gives
  // "GetTitleData"); empty for a path outside /Client/.
  static std::string OperationOfPath(std::string_view path);
  // The answers for what the transport refuses before a request is whole.
  static ServerResponse BodyTooLarge();
  static ServerResponse NotFound();
  // The answer for a request the transport refused with `httpStatus` (413: BodyTooLarge, 404
  // and 405: NotFound, anything else: InvalidParams with that status).
  static ServerResponse TransportRefusal(int httpStatus);

 private:
  ServerResponse Answer(const ServerRequest& request);
  static ServerResponse Respond(const WireError& error);

  std::unique_ptr<BackendServicePool> ownServices_;  // for the handler of one service
  BackendServicePool& services_;
  std::mutex logMutex_;  // the log is not for many threads at once
  ServerLimits limits_;
  RateLimiter ticketLimiter_;
  RateLimiter addressLimiter_;
  std::function<void()> afterRecoveryMail_;
};

}  // namespace torchward
