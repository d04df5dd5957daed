/*
 * Lends services out of an idle list guarded by one mutex: Borrow takes one under a Lease, and the
 * Lease's destructor puts it back and wakes one waiting thread.
 */
#include "server/backend_service_pool.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace torchward {

// size_ is counted from idle_, so idle_ must stay declared before it.
BackendServicePool::BackendServicePool(std::vector<BackendService*> services)
    : idle_(std::move(services)), size_(idle_.size()) {
  if (idle_.empty() || std::find(idle_.begin(), idle_.end(), nullptr) != idle_.end()) {
    throw std::invalid_argument("a service pool needs one service or more");
  }
}

BackendServicePool::Lease BackendServicePool::Borrow() {
  std::unique_lock lock(mutex_);
  returned_.wait(lock, [this] { return !idle_.empty(); });
  BackendService* service = idle_.back();
  idle_.pop_back();
  // A Lease cannot be copied: it is built straight into the caller's object, so each loan is given
  // back once.
  return Lease(*this, *service);
}

void BackendServicePool::GiveBack(BackendService& service) {
  {
    std::lock_guard lock(mutex_);
    idle_.push_back(&service);
  }
  returned_.notify_one();
}

BackendServicePool::Lease::~Lease() {
  pool_.GiveBack(service_);
}

}  // namespace torchward
