#include "server/rate_limiter.h"

#include <algorithm>
#include <utility>

namespace torchward {

namespace {

constexpr std::chrono::seconds kWindow{60};
// Past this many keys the ended windows are dropped, so that a flood of made-up tickets
// cannot grow the table without end.
constexpr std::size_t kKeysBeforeCleaning = 10000;

}  // namespace

RateLimiter::RateLimiter(int perMinute, Now now) : perMinute_(perMinute), now_(std::move(now)) {}

void RateLimiter::ForgetEndedWindows(std::chrono::steady_clock::time_point now) {
  std::erase_if(windows_, [&](const auto& entry) { return now >= entry.second.start + kWindow; });
}

int RateLimiter::Take(const std::string& key) {
  const auto now = now_();
  std::lock_guard lock(mutex_);
  if (windows_.size() >= kKeysBeforeCleaning) {
    ForgetEndedWindows(now);
  }
  Window& window = windows_[key];
  if (window.count == 0 || now >= window.start + kWindow) {
    window = {now, 0};
  }
  if (window.count >= perMinute_) {
    const auto left = std::chrono::ceil<std::chrono::seconds>(window.start + kWindow - now);
    return std::max(1, static_cast<int>(left.count()));
  }
  ++window.count;
  return 0;
}

}  // namespace torchward
