#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/calls_in_flight.h"
#include "engine/main_thread_queue.h"
#include "services/client_api.h"
#include "services/http_transport.h"

namespace torchward {

// The backend's Client API over HTTP: each call is a POST of a JSON body to
// `<base>/Client/<Operation>`, sent by one worker thread of the client's own, one call at a
// time, in the order they were made, over one kept-alive connection. Answers come back
// through the main-thread queue. A successful login's session ticket signs the calls after it.
// The ticket is kept as soon as the login's answer arrives, before its callback runs.
// Calls still waiting or in flight when the client is destroyed are dropped: their callbacks
// never run.
class HttpClientApi final : public ClientApi {
 public:
  struct Options {
    std::string baseUrl;  // e.g. "https://ABCD.playfabapi.com" or "http://127.0.0.1:8080"
    std::string titleId;
    std::string caFile;  // certificates to trust instead of the system's; empty: the system's
    std::chrono::milliseconds timeout{10000};  // per call, connecting included
  };

  // The queue must outlive the client.
  HttpClientApi(engine::MainThreadQueue& queue, Options options);
  ~HttpClientApi() override;
  HttpClientApi(const HttpClientApi&) = delete;
  HttpClientApi& operator=(const HttpClientApi&) = delete;

  bool IsClientLoggedIn() const override;
  void WaitUntilAnswered() override;
  // One call on its way: defined where the JSON is.
  struct Call;

 protected:
  void Send(AnyClientCall call) override;

 private:
  void Submit(std::unique_ptr<Call> call);
  void Work();
  // Worker only: sends the call and posts its answer.
  void Perform(Call& call);

  engine::MainThreadQueue& queue_;
  const Options options_;
  // Cleared when the client goes, so that answers already posted are dropped.
  std::shared_ptr<std::atomic<bool>> alive_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  engine::CallsInFlight unanswered_;
  std::deque<std::unique_ptr<Call>> calls_;
  std::string sessionTicket_;
  std::atomic<bool> stopping_{false};
  HttpTransport transport_;
  std::thread worker_;
};

}  // namespace torchward
