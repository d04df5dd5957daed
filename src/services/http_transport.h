#pragma once

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "backend/playfab_error.h"

namespace torchward {

// Codes of failures that never got an answer from the service; no server sends them.
inline constexpr int kErrorConnectionFailed = 9001;  // "ConnectionFailed"
inline constexpr int kErrorTimedOut = 9002;          // "TimedOut"
inline constexpr int kErrorInvalidResponse = 9003;   // "InvalidResponse"
inline constexpr int kErrorHttpFailure = 9004;       // "HttpFailure"

// The HTTP under HttpClientApi: posts one body at a time and waits for the answer, keeping
// the connection open between posts. Used by one worker thread; Wake() may come from any
// thread and ends a post under way at once.
class HttpTransport {
 public:
  struct Response {
    bool stopped = false;                 // ended by Wake(): nobody wants the answer
    std::optional<PlayFabError> failure;  // no answer came: refused, timed out, TLS refused
    long status = 0;
    std::string body;
  };

  HttpTransport(std::string caFile, std::chrono::milliseconds timeout);
  ~HttpTransport();
  HttpTransport(const HttpTransport&) = delete;
  HttpTransport& operator=(const HttpTransport&) = delete;

  // Worker thread only. `operation` names the call in a failure's message; `stopping` is
  // checked whenever the transfer wakes.
  Response Post(const std::string& url, const std::string& body,
                const std::vector<std::string>& headers, const std::string& operation,
                const std::atomic<bool>& stopping);

  // Any thread.
  void Wake();

 private:
  const std::string caFile_;
  const std::chrono::milliseconds timeout_;
  void* easy_ = nullptr;
  void* multi_ = nullptr;
};

}  // namespace torchward
