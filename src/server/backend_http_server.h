#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "server/server_limits.h"

namespace httplib {
class Server;
}

namespace torchward {

class ServerRequestHandler;

struct TlsFiles {
  std::filesystem::path Certificate;  // PEM, the chain the peers see
  std::filesystem::path Key;          // PEM
};

// The Client API over HTTP, or HTTPS when TLS files are given: every POST /Client/<Operation>
// goes to the ServerRequestHandler on a pool of worker threads, connections are kept alive,
// and what the transport itself refuses (a body over the limit, another path or method)
// still answers in the wire's envelope.
class BackendHttpServer {
 public:
  // Requires `handler` to outlive the server. Throws std::runtime_error when the TLS
  // certificate or key cannot be used.
  BackendHttpServer(ServerRequestHandler& handler, const ServerLimits& limits,
                    const std::optional<TlsFiles>& tls);
  ~BackendHttpServer();
  BackendHttpServer(const BackendHttpServer&) = delete;
  BackendHttpServer& operator=(const BackendHttpServer&) = delete;

  // Binds the listening socket (port 0: a free one) and returns its port; throws
  // std::runtime_error when it cannot.
  int Bind(const std::string& host, int port);
  // Serves until Stop(). Precondition: Bind succeeded. False when serving failed.
  bool Run();
  // Ends Run from any thread. A Stop before Run has started does nothing.
  void Stop();
  bool Running() const;
  const char* Scheme() const { return tls_ ? "https" : "http"; }

 private:
  std::unique_ptr<httplib::Server> server_;
  bool tls_ = false;
};

}  // namespace torchward
