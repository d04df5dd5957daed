#include "engine/main_thread_queue.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/log.h"

namespace torchward::engine {

void MainThreadQueue::Post(Task task) {
  if (!task) {
    return;
  }
  const std::lock_guard lock(mutex_);
  pending_.push_back(std::move(task));
}

std::size_t MainThreadQueue::Drain() {
  std::vector<Task> batch;
  {
    const std::lock_guard lock(mutex_);
    batch.swap(pending_);
  }
  // The lock is released while tasks run, so a task may post (and workers are never held up).
  for (Task& task : batch) {
    try {
      task();
    } catch (const std::exception& failure) {
      Log::Error(std::string("A main-thread task failed: ") + failure.what());
    } catch (...) {
      Log::Error("A main-thread task failed with an unknown exception");
    }
  }
  return batch.size();
}

}  // namespace torchward::engine
