/*
 * Runs server requests in-process: Call builds a request and hands it straight to the handler,
 * which works through the service on a SQLite store in a temporary folder. Login is built on Call
 * and yields the ticket that later calls can pass back. Two clocks are kept apart: the service has
 * the fixed wall clock, the handler reads steadyNow, and both stand still until a test moves them.
 */
#pragma once

#include <gtest/gtest.h>
#include <sodium.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

#include "backend/backend_service.h"
#include "backend/sqlite_backend_store.h"
#include "server/server_request_handler.h"
#include "support/json_member.h"
#include "support/temporary_directory.h"

namespace torchward::testing {

class FixedClock final : public engine::Clock {
 public:
  std::chrono::sys_seconds Now() const override { return now; }
  std::chrono::seconds UtcOffset(std::chrono::sys_seconds /*moment*/) const override { return {}; }
  // A Wednesday noon.
  std::chrono::sys_seconds now =
      std::chrono::sys_days(std::chrono::year(2026) / 5 / 6) + std::chrono::hours(12);
};

inline constexpr const char* kTitle = "TWTEST";

// The handler over a real SQLite store in a fresh folder, its service on a fixed clock and its
// rate limits on a clock the test moves.
class ServerHandlerTest : public ::testing::Test {
 protected:
  static BackendConfig Config(const std::filesystem::path& outbox) {
    BackendConfig config = BackendConfig::Default(kTitle);
    config.TitleData = {{"VersionAnd", "1.0"}, {"Problem", "Update"}};
    // The lowest password hashing cost libsodium offers, so that tests which hash passwords stay
    // quick.
    config.PasswordOpsLimit = crypto_pwhash_OPSLIMIT_MIN;
    config.PasswordMemLimit = crypto_pwhash_MEMLIMIT_MIN;
    config.Outbox = outbox;
    return config;
  }
  static ServerLimits Limits() {
    ServerLimits limits;
    limits.TicketRequestsPerMinute = 1000;
    limits.AddressRequestsPerMinute = 1000;
    return limits;
  }

  // A derived fixture can pass tighter limits. The lambda captures this and reads steadyNow afresh
  // on each call, so advancing the field moves the handler's clock at once.
  explicit ServerHandlerTest(ServerLimits limits = Limits())
      : store(folder.Path() / "backend.sqlite"),
        service(store, Config(folder.Path() / "outbox"), clock),
        handler(service, limits, [this] { return steadyNow; }) {}

  ServerResponse Call(const std::string& operation, const std::string& body,
                      const std::string& ticket = "", const std::string& address = "127.0.0.1") {
    ServerRequest request;
    request.Operation = operation;
    request.Headers = {{"Content-Type", "application/json"}};
    // Without a ticket the header is left out altogether, not sent empty.
    if (!ticket.empty()) {
      request.Headers.emplace_back("X-Authorization", ticket);
    }
    request.Body = body;
    request.PeerAddress = address;
    return handler.Handle(request);
  }
  // The answer's envelope; null, after a failure, when the body is no JSON.
  static nlohmann::json Envelope(const ServerResponse& response) { return Parsed(response.Body); }
  // A device login; returns {PlayFabId, SessionTicket}.
  std::pair<std::string, std::string> Login(const std::string& device) {
    const ServerResponse answer = Call(
        "LoginWithAndroidDeviceID",
        nlohmann::json{{"TitleId", kTitle}, {"AndroidDeviceId", device}, {"CreateAccount", true}}
            .dump());
    // EXPECT rather than ASSERT, because ASSERT needs a function returning void; after a failed
    // login the lines below still run.
    EXPECT_EQ(answer.Status, 200) << answer.Body;
    const nlohmann::json envelope = Envelope(answer);
    return {MemberAs<std::string>(envelope, "/data/PlayFabId"),
            MemberAs<std::string>(envelope, "/data/SessionTicket")};
  }

  // Members are built in this order and destroyed in reverse: the store needs the folder's path,
  // the service the store, and the handler the service.
  TemporaryDirectory folder;
  FixedClock clock;
  std::chrono::steady_clock::time_point steadyNow{};
  SqliteBackendStore store;
  BackendService service;
  ServerRequestHandler handler;
};

}  // namespace torchward::testing
