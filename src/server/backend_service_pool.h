#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

namespace torchward {

class BackendService;

// The services the server's requests run on, each lent to one thread at a time (a service and
// its store are not for several threads at once: a PostgreSQL store keeps one connection). A
// request borrows one, waiting while all are out, so that as many run at once as there are
// services.
class BackendServicePool {
 public:
  // One service out on loan; given back when the lease ends.
  class Lease {
   public:
    ~Lease();
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    BackendService& operator*() const { return service_; }

   private:
    friend class BackendServicePool;
    Lease(BackendServicePool& pool, BackendService& service) : pool_(pool), service_(service) {}

    BackendServicePool& pool_;
    BackendService& service_;
  };

  // Requires at least one service, each outliving the pool.
  explicit BackendServicePool(std::vector<BackendService*> services);
  BackendServicePool(const BackendServicePool&) = delete;
  BackendServicePool& operator=(const BackendServicePool&) = delete;

  Lease Borrow();
  std::size_t Size() const { return size_; }

 private:
  void GiveBack(BackendService& service);

  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<BackendService*> idle_;
  std::size_t size_;
};

}  // namespace torchward
