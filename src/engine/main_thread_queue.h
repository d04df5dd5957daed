#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace torchward::engine {

// How worker threads (backend calls, downloads) hand results back to the game: they post a
// task, and the frame runs the posted tasks on the main thread, in the order they came.
class MainThreadQueue {
 public:
  using Task = std::function<void()>;

  // Any thread. An empty task is ignored.
  void Post(Task task);

  // Main thread only. Runs the tasks posted before the call, in order; a task posted while
  // they run waits for the next Drain. A task that throws is logged as an error and the
  // others still run. Returns how many tasks ran.
  std::size_t Drain();

 private:
  std::mutex mutex_;
  std::vector<Task> pending_;
};

}  // namespace torchward::engine
