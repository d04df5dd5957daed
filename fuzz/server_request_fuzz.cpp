// Feeds arbitrary requests to the server's request handler over a real SQLite store. The
// first byte picks the operation (or a name no operation has) and whether the request carries
// a signed-in player's ticket; the rest is the body. Every answer must be a JSON envelope
// whose code is the HTTP status, and never a server failure.
#include <sodium.h>
#include <stdlib.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "backend/backend_service.h"
#include "backend/sqlite_backend_store.h"
#include "engine/clock.h"
#include "server/server_request_handler.h"

namespace {

using namespace torchward;

// An input's low seven bits pick an entry modulo the array's size, so adding or reordering entries
// changes which operation a saved input reaches. The entries after UpdateUserTitleDisplayName
// stand for requests that name no operation.
constexpr std::array<const char*, 17> kOperations = {"LoginWithAndroidDeviceID",
                                                     "LoginWithPlayFab",
                                                     "RegisterPlayFabUser",
                                                     "SendAccountRecoveryEmail",
                                                     "AddUsernamePassword",
                                                     "GetTitleData",
                                                     "GetUserData",
                                                     "UpdateUserData",
                                                     "GetUserInventory",
                                                     "AddUserVirtualCurrency",
                                                     "SubtractUserVirtualCurrency",
                                                     "UpdatePlayerStatistics",
                                                     "GetLeaderboardAroundPlayer",
                                                     "GetLeaderboard",
                                                     "UpdateUserTitleDisplayName",
                                                     "NoSuchOperation",
                                                     ""};

// Time stands still, so the one ticket taken at start-up does not age during a long run, and an
// input meets the same time when it is replayed.
class FixedClock final : public engine::Clock {
 public:
  std::chrono::sys_seconds Now() const override {
    return std::chrono::sys_days(std::chrono::year(2026) / 5 / 6) + std::chrono::hours(12);
  }
  std::chrono::seconds UtcOffset(std::chrono::sys_seconds /*moment*/) const override { return {}; }
};

// One store, service and handler for the whole run, in a folder removed at exit.
struct Backend {
  Backend() {
    // mkdtemp overwrites the X characters in place, which is why the pattern is a mutable string;
    // afterwards it holds the path of a new folder that no parallel run shares.
    std::string pattern = (std::filesystem::temp_directory_path() / "server-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::abort();
    }
    folder = pattern;
    store = std::make_unique<SqliteBackendStore>(folder / "backend.sqlite");
    BackendConfig config = BackendConfig::Default("FUZZ");
    config.TitleData = {{"VersionAnd", "1.0"}};
    // The library's lowest hashing cost keeps inputs that reach password hashing from slowing the
    // run.
    config.PasswordOpsLimit = crypto_pwhash_OPSLIMIT_MIN;
    config.PasswordMemLimit = crypto_pwhash_MEMLIMIT_MIN;
    config.Outbox = folder / "outbox";
    service = std::make_unique<BackendService>(*store, config, clock);
    ServerLimits limits;
    // Every input comes from one address and the signed ones share one ticket, so both limits are
    // raised to 1,073,741,824 a minute to keep rate limiting from hiding the operations.
    limits.TicketRequestsPerMinute = 1 << 30;
    limits.AddressRequestsPerMinute = 1 << 30;
    handler = std::make_unique<ServerRequestHandler>(*service, limits);
    const auto login = service->LoginWithAndroidDeviceID({"fuzz-device", true, "FUZZ"});
    if (!login.Ok()) {
      std::abort();
    }
    ticket = login.Value().SessionTicket;
  }
  ~Backend() {
    // The handler uses the service and the service uses the store, so they go in that order. Left
    // to the members' own destructors, they would still exist when the folder is removed.
    handler.reset();
    service.reset();
    store.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  std::filesystem::path folder;
  FixedClock clock;
  std::unique_ptr<SqliteBackendStore> store;
  std::unique_ptr<BackendService> service;
  std::unique_ptr<ServerRequestHandler> handler;
  std::string ticket;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Built on the first input and kept, so accounts and data written by one input are still there
  // for the next; a failure may need the earlier inputs to show again.
  static Backend backend;
  if (size == 0) {
    return 0;
  }
  ServerRequest request;
  // For example, 0x85 gives 5 and so GetTitleData, and its high bit adds the ticket.
  request.Operation = kOperations[(data[0] & 0x7f) % kOperations.size()];
  request.Headers = {{"Content-Type", "application/json"}};
  if (data[0] & 0x80) {
    request.Headers.emplace_back("X-Authorization", backend.ticket);
  }
  request.Body.assign(reinterpret_cast<const char*>(data + 1), size - 1);
  request.PeerAddress = "127.0.0.1";
  const ServerResponse response = backend.handler->Handle(request);
  // The last argument makes malformed text come back as a discarded value instead of an exception.
  const nlohmann::json envelope = nlohmann::json::parse(response.Body, nullptr, false);
  // The key is looked for before it is read, because indexing a const object with a missing key is
  // undefined. Refusals such as 400 or 401 pass.
  if (envelope.is_discarded() || !envelope.is_object() || !envelope.contains("code") ||
      envelope["code"] != response.Status || response.Status >= 500) {
    std::abort();
  }
  return 0;
}
