#include "server/backend_http_server.h"

#include <httplib.h>

#include <stdexcept>

#include "server/server_request_handler.h"

namespace torchward {

namespace {

void Send(const ServerResponse& answer, httplib::Response& response) {
  response.status = answer.Status;
  response.set_content(answer.Body, "application/json");
  if (answer.RetryAfterSeconds) {
    response.set_header("Retry-After", std::to_string(*answer.RetryAfterSeconds));
  }
  if (answer.CloseConnection) {
    response.set_header("Connection", "close");
  }
}

std::unique_ptr<httplib::Server> MakeServer(const std::optional<TlsFiles>& tls) {
  if (!tls) {
    return std::make_unique<httplib::Server>();
  }
  auto server = std::make_unique<httplib::SSLServer>(tls->Certificate.c_str(), tls->Key.c_str());
  if (!server->is_valid()) {
    throw std::runtime_error("cannot use the TLS certificate " + tls->Certificate.string() +
                             " with the key " + tls->Key.string());
  }
  return server;
}

}  // namespace

BackendHttpServer::BackendHttpServer(ServerRequestHandler& handler, const ServerLimits& limits,
                                     const std::optional<TlsFiles>& tls)
    : server_(MakeServer(tls)), tls_(tls.has_value()) {
  const int threads = limits.Threads;
  server_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  server_->set_payload_max_length(limits.MaxBodyBytes);
  server_->set_keep_alive_max_count(1000);
  // An idle connection is held this long; a stop waits for the held ones to time out.
  server_->set_keep_alive_timeout(5);
  // An answer goes out as headers and body in two writes: without this the body waits for the
  // client's delayed acknowledgement, some 40 ms a call.
  server_->set_tcp_nodelay(true);
  server_->Post(".*", [&handler](const httplib::Request& request, httplib::Response& response) {
    ServerRequest incoming;
    incoming.Operation = ServerRequestHandler::OperationOfPath(request.path);
    incoming.Headers.assign(request.headers.begin(), request.headers.end());
    incoming.Body = request.body;
    incoming.PeerAddress = request.remote_addr;
    Send(handler.Handle(incoming), response);
  });
  // What never reached the handler: a body past the limit, another path or method, a request
  // httplib could not read.
  const httplib::Server::HandlerWithResponse onError = [](const httplib::Request& /*request*/,
                                                          httplib::Response& response) {
    if (!response.body.empty()) {
      return httplib::Server::HandlerResponse::Unhandled;
    }
    Send(ServerRequestHandler::TransportRefusal(response.status), response);
    return httplib::Server::HandlerResponse::Handled;
  };
  server_->set_error_handler(onError);
}

BackendHttpServer::~BackendHttpServer() = default;

int BackendHttpServer::Bind(const std::string& host, int port) {
  const int bound = port == 0 ? server_->bind_to_any_port(host.c_str())
                              : (server_->bind_to_port(host.c_str(), port) ? port : -1);
  if (bound <= 0) {
    throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
  }
  return bound;
}

bool BackendHttpServer::Run() {
  return server_->listen_after_bind();
}

void BackendHttpServer::Stop() {
  server_->stop();
}

bool BackendHttpServer::Running() const {
  return server_->is_running();
}

}  // namespace torchward
