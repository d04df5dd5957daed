#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace torchward::engine {

// Counts the calls a worker thread has been handed and not yet answered, so that another
// thread can wait until every one of them has answered.
class CallsInFlight {
 public:
  void Begin() {
    std::lock_guard lock(mutex_);
    ++count_;
  }

  void End() {
    {
      std::lock_guard lock(mutex_);
      --count_;
    }
    none_.notify_all();
  }

  void WaitUntilNone() {
    std::unique_lock lock(mutex_);
    none_.wait(lock, [this] { return count_ == 0; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable none_;
  std::size_t count_ = 0;
};

}  // namespace torchward::engine
