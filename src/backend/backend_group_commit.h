#pragma once

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace torchward {

// Lets the transactions of several threads share one commit. A thread hands in its work and
// waits; the first that finds no batch running runs every work handed in by then, in turn,
// inside one transaction, and each caller returns once that transaction has committed, or
// throws what its own work threw, or why the batch did not commit. A disk commits a batch about
// as fast as a single change, so under load the writes a second grow with the batch while no
// write is answered before it is durable. The SQLite store runs its transactions through one;
// a work's nested Run on the thread running the batch joins the batch's transaction.
class BackendGroupCommit {
 public:
  using Work = std::function<void()>;
  // Runs `batch` in one transaction, committed when it returns and undone when it throws (the
  // exception going on); throws when the transaction cannot begin or commit.
  using Transaction = std::function<void(const Work& batch)>;
  // Runs one work inside the batch's transaction so that when it throws, its own changes alone
  // are undone and the exception goes on; throws Broken when they cannot be undone alone.
  using Isolated = std::function<void(const Work& work)>;

  // The batch cannot go on: its transaction is gone, so every work of it fails.
  class Broken : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  BackendGroupCommit(Transaction transaction, Isolated isolated);

  // Runs `work` in a committed transaction shared with the works of other threads waiting
  // at the same time; throws as described above.
  void Run(const Work& work);

  // How many works wait for the next batch.
  std::size_t Waiting();

 private:
  struct Job {
    const Work* work = nullptr;
    std::exception_ptr error;
    bool done = false;
  };

  void RunBatch(const std::vector<Job*>& batch);

  Transaction transaction_;
  Isolated isolated_;
  std::mutex mutex_;
  std::condition_variable finished_;
  std::vector<Job*> waiting_;
  bool running_ = false;
  // The thread running the current batch, which a nested Run joins.
  std::atomic<std::thread::id> runner_;
};

}  // namespace torchward
