#pragma once

// A PlayFab-like HTTP server on loopback and a fixture that drives an HttpClientApi against
// it, recording what each call answered and where.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/main_thread_queue.h"
#include "services/http_client_api.h"
#include "support/client_answers.h"

namespace torchward::http_test {

using namespace std::chrono_literals;

inline constexpr const char* kEmptySuccess = R"({"code":200,"status":"OK","data":{}})";

struct ReceivedRequest {
  std::string method;
  std::string path;
  std::multimap<std::string, std::string> headers;
  std::string body;
  int remotePort = 0;  // the client's end of the connection

  std::optional<std::string> Header(const std::string& name) const {
    const auto found = headers.find(name);
    return found == headers.end() ? std::nullopt : std::optional(found->second);
  }
};

// A PlayFab-like server on loopback: answers each operation with what the test set (an empty
// success by default), or holds it until the server goes.
class LoopbackServer {
 public:
  // Plain HTTP by default; an SSLServer for the TLS cases.
  explicit LoopbackServer(
      std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>(),
      std::string scheme = "http")
      : server_(std::move(server)), scheme_(std::move(scheme)) {
    server_->set_keep_alive_timeout(1);
    server_->Post(R"(/Client/(\w+))",
                  [this](const httplib::Request& request, httplib::Response& response) {
                    Handle(request, response);
                  });
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() does nothing to a server that is not listening yet.
    while (!server_->is_running()) {
      std::this_thread::sleep_for(1ms);
    }
  }
  ~LoopbackServer() {
    Release();
    server_->stop();
    thread_.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  std::string Url() const { return scheme_ + "://127.0.0.1:" + std::to_string(port_); }
  int Port() const { return port_; }

  void Answer(const std::string& operation, int status, std::string body,
              std::string contentType = "application/json") {
    std::lock_guard lock(mutex_);
    answers_[operation] = {status, std::move(body), std::move(contentType)};
  }
  void Hold(const std::string& operation) {
    std::lock_guard lock(mutex_);
    held_.push_back(operation);
  }
  void Release() {
    {
      std::lock_guard lock(mutex_);
      released_ = true;
    }
    changed_.notify_all();
  }

  // Waits (a few seconds at most) until `count` requests have come in.
  bool WaitForRequests(std::size_t count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 10s, [&] { return received_.size() >= count; });
  }
  std::vector<ReceivedRequest> Received() {
    std::lock_guard lock(mutex_);
    return received_;
  }

 private:
  struct Canned {
    int status = 200;
    std::string body = kEmptySuccess;
    std::string contentType = "application/json";
  };

  void Handle(const httplib::Request& request, httplib::Response& response) {
    const std::string operation = request.matches[1];
    Canned canned;
    {
      std::unique_lock lock(mutex_);
      received_.push_back({request.method,
                           request.path,
                           {request.headers.begin(), request.headers.end()},
                           request.body,
                           request.remote_port});
      changed_.notify_all();
      if (std::find(held_.begin(), held_.end(), operation) != held_.end()) {
        changed_.wait(lock, [this] { return released_; });
        return;
      }
      if (const auto found = answers_.find(operation); found != answers_.end()) {
        canned = found->second;
      }
    }
    response.status = canned.status;
    response.set_content(canned.body, canned.contentType.c_str());
  }

  std::unique_ptr<httplib::Server> server_;
  std::string scheme_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::string, Canned> answers_;
  std::vector<std::string> held_;
  bool released_ = false;
  std::vector<ReceivedRequest> received_;
};

using testing::Outcome;

class HttpClientApiTest : public ::testing::Test, public testing::ClientAnswers {
 protected:
  HttpClientApi::Options Options(std::chrono::milliseconds timeout = 5000ms) const {
    return {server.Url(), "TITLE", "", timeout};
  }

  LoopbackServer server;
};

}  // namespace torchward::http_test
