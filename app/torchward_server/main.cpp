// torchward-server: the backend's Client API over HTTP(S) on one SQLite file or a shared
// PostgreSQL database. Prints one line once it listens; SIGTERM or SIGINT end it cleanly.
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <thread>

#include "engine/clock.h"
#include "server/backend_http_server.h"
#include "server/mail_spool.h"
#include "server/server_config.h"
#include "server/server_request_handler.h"
#include "services/backend_service.h"
#include "services/postgres_backend_store.h"
#include "services/sqlite_backend_store.h"
#include "torchward_server/server_options.h"

namespace {

using namespace torchward;

constexpr int kBadUsage = 2;
constexpr int kFailed = 1;

std::unique_ptr<BackendStore> OpenStore(const ServerOptions& options) {
  if (!options.PostgresUri.empty()) {
    return std::make_unique<PostgresBackendStore>(options.PostgresUri);
  }
  return std::make_unique<SqliteBackendStore>(options.Database);
}

// Where the outbox goes unless the config says: beside the database file.
std::filesystem::path DataFolder(const ServerOptions& options) {
  if (options.Database.empty()) {
    return std::filesystem::current_path();
  }
  return std::filesystem::absolute(options.Database).parent_path();
}

// Waits for SIGTERM or SIGINT (blocked in every thread, so only this one takes them) and stops
// the server; keeps stopping until serving has ended, since a stop that lands before serving
// has begun is not kept.
class StopOnSignal {
 public:
  explicit StopOnSignal(BackendHttpServer& server) : server_(server) {
    thread_ = std::thread([this] { Wait(); });
  }
  ~StopOnSignal() {
    served_ = true;
    thread_.join();
  }
  StopOnSignal(const StopOnSignal&) = delete;
  StopOnSignal& operator=(const StopOnSignal&) = delete;

  bool Signalled() const { return signalled_; }

 private:
  void Wait() {
    sigset_t stopping;
    sigemptyset(&stopping);
    sigaddset(&stopping, SIGTERM);
    sigaddset(&stopping, SIGINT);
    // Looks up from waiting now and then, so that it also ends when serving ended by itself.
    const timespec glance{0, 100'000'000};
    while (sigtimedwait(&stopping, nullptr, &glance) < 0) {
      if (served_) {
        return;
      }
    }
    signalled_ = true;
    while (!served_) {
      server_.Stop();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  BackendHttpServer& server_;
  std::atomic<bool> served_{false};
  std::atomic<bool> signalled_{false};
  std::thread thread_;
};

int Serve(const ServerOptions& options) {
  ServerConfig config = DefaultServerConfig(options.TitleId, DataFolder(options));
  if (options.ConfigFile) {
    try {
      config = LoadServerConfig(*options.ConfigFile, std::move(config));
    } catch (const ServerConfigError& error) {
      std::cerr << "torchward-server: the config file " << error.what() << "\n";
      return kBadUsage;
    }
  }
  std::unique_ptr<BackendStore> store;
  try {
    store = OpenStore(options);
  } catch (const std::exception& error) {
    std::cerr << "torchward-server: cannot open the store: " << error.what() << "\n";
    return kFailed;
  }
  BackendService service(*store, config.Backend, engine::SystemClock());
  ServerRequestHandler handler(service, config.Limits);
  std::unique_ptr<MailSpool> spool;
  if (!config.MailCommand.empty()) {
    spool = std::make_unique<MailSpool>(config.Backend.Outbox, config.MailCommand);
    handler.SetAfterRecoveryMail([&spool] { spool->Wake(); });
  }
  std::optional<TlsFiles> tls;
  if (!options.TlsCertificate.empty()) {
    tls = TlsFiles{options.TlsCertificate, options.TlsKey};
  }
  try {
    BackendHttpServer server(handler, config.Limits, tls);
    const int port = server.Bind(options.Host, options.Port);
    const bool bracketed = options.Host.find(':') != std::string::npos;
    std::cout << "torchward-server: listening on " << server.Scheme() << "://"
              << (bracketed ? "[" + options.Host + "]" : options.Host) << ":" << port << std::endl;
    StopOnSignal stopper(server);
    const bool served = server.Run();
    if (!served && !stopper.Signalled()) {
      std::cerr << "torchward-server: serving failed\n";
      return kFailed;
    }
  } catch (const std::exception& error) {
    std::cerr << "torchward-server: " << error.what() << "\n";
    return kFailed;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  ServerOptions options;
  try {
    options = ParseServerOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& error) {
    std::cerr << "torchward-server: " << error.what() << "\n" << kServerUsage;
    return kBadUsage;
  }
  if (options.Help) {
    std::cout << kServerUsage;
    return 0;
  }
  // Every thread made from here on leaves SIGTERM and SIGINT to StopOnSignal; a peer that
  // hangs up mid-answer is an error on that connection, not the end of the server.
  sigset_t stopping;
  sigemptyset(&stopping);
  sigaddset(&stopping, SIGTERM);
  sigaddset(&stopping, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopping, nullptr);
  signal(SIGPIPE, SIG_IGN);
  try {
    return Serve(options);
  } catch (const std::exception& error) {
    std::cerr << "torchward-server: " << error.what() << "\n";
    return kFailed;
  }
}
