// torchward-server: the backend's Client API over HTTP(S) on one SQLite file or a shared
// PostgreSQL database. Prints one line once it listens; SIGTERM or SIGINT end it cleanly.
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "backend/backend_service.h"
#include "backend/postgres/postgres_backend_store.h"
#include "backend/sqlite_backend_store.h"
#include "engine/clock.h"
#include "server/backend_http_server.h"
#include "server/backend_service_pool.h"
#include "server/mail_spool.h"
#include "server/server_config.h"
#include "server/server_request_handler.h"
#include "torchward_server/server_options.h"

namespace {

using namespace torchward;

constexpr int kBadUsage = 2;
constexpr int kFailed = 1;

// The stores requests run on, one connection each. PostgreSQL takes as many at once as the
// config allows, its locks keeping each player's changes whole; an SQLite file gets one, since
// it admits one writer at a time and a second connection would only wait on the first's lock.
std::vector<std::unique_ptr<BackendStore>> OpenStores(const ServerOptions& options,
                                                      const ServerConfig& config) {
  std::vector<std::unique_ptr<BackendStore>> stores;
  if (options.PostgresUri.empty()) {
    stores.push_back(std::make_unique<SqliteBackendStore>(options.Database));
    return stores;
  }
  const int count = std::min(config.PostgresConnections, config.Limits.Threads);
  for (int i = 0; i < count; ++i) {
    stores.push_back(std::make_unique<PostgresBackendStore>(options.PostgresUri));
  }
  return stores;
}

// How many services each store is shared by. A PostgreSQL store is one connection, for one
// request at a time. The SQLite store serves every worker: their transactions take turns and
// commit in batches, so the writes that wait on one commit are made durable by the next.
int ServicesPerStore(const ServerOptions& options, const ServerConfig& config) {
  return options.PostgresUri.empty() ? config.Limits.Threads : 1;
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
  std::vector<std::unique_ptr<BackendStore>> stores;
  try {
    stores = OpenStores(options, config);
  } catch (const std::exception& error) {
    std::cerr << "torchward-server: cannot open the store: " << error.what() << "\n";
    return kFailed;
  }
  std::vector<std::unique_ptr<BackendService>> services;
  std::vector<BackendService*> lent;
  for (const auto& store : stores) {
    for (int i = 0; i < ServicesPerStore(options, config); ++i) {
      services.push_back(
          std::make_unique<BackendService>(*store, config.Backend, engine::SystemClock()));
      lent.push_back(services.back().get());
    }
  }
  BackendServicePool pool(std::move(lent));
  ServerRequestHandler handler(pool, config.Limits);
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
