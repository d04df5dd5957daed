#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

namespace torchward {

// Counts requests per key (a ticket, a peer address) in windows of one minute and refuses
// those past the limit until the key's window ends. Safe to call from any thread.
class RateLimiter {
 public:
  using Now = std::function<std::chrono::steady_clock::time_point()>;

  // Precondition: perMinute >= 1.
  RateLimiter(int perMinute, Now now);

  // 0 when a request for `key` may go on (and counts it), else the whole seconds until the
  // key's window ends.
  int Take(const std::string& key);

 private:
  struct Window {
    std::chrono::steady_clock::time_point start;
    int count = 0;
  };
  void ForgetEndedWindows(std::chrono::steady_clock::time_point now);

  int perMinute_;
  Now now_;
  std::mutex mutex_;
  std::unordered_map<std::string, Window> windows_;
};

}  // namespace torchward
