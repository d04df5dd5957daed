#include "backend/backend_group_commit.h"

#include <string>
#include <utility>

namespace torchward {

namespace {

std::string Describe(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "the batch failed";
  }
}

}  // namespace

BackendGroupCommit::BackendGroupCommit(Transaction transaction, Isolated isolated)
    : transaction_(std::move(transaction)), isolated_(std::move(isolated)) {}

void BackendGroupCommit::Run(const Work& work) {
  if (runner_.load() == std::this_thread::get_id()) {
    work();
    return;
  }
  Job job;
  job.work = &work;
  std::unique_lock lock(mutex_);
  waiting_.push_back(&job);
  while (!job.done) {
    if (running_) {
      finished_.wait(lock);
      continue;
    }
    // Nobody is committing: this thread runs every work waiting, its own among them.
    running_ = true;
    std::vector<Job*> batch;
    batch.swap(waiting_);
    lock.unlock();
    RunBatch(batch);
    lock.lock();
    for (Job* done : batch) {
      done->done = true;
    }
    running_ = false;
    finished_.notify_all();
  }
  lock.unlock();
  if (job.error) {
    std::rethrow_exception(job.error);
  }
}

std::size_t BackendGroupCommit::Waiting() {
  std::lock_guard lock(mutex_);
  return waiting_.size();
}

void BackendGroupCommit::RunBatch(const std::vector<Job*>& batch) {
  runner_.store(std::this_thread::get_id());
  try {
    if (batch.size() == 1) {
      // Alone, a work that throws undoes the whole transaction, which is its own.
      transaction_(*batch.front()->work);
    } else {
      transaction_([&] {
        for (Job* job : batch) {
          try {
            isolated_(*job->work);
          } catch (const Broken&) {
            throw;
          } catch (...) {
            job->error = std::current_exception();
          }
        }
      });
    }
  } catch (...) {
    // Nothing of the batch committed: every work that had not failed on its own fails now,
    // each with an exception of its own, since one object rethrown by several threads at
    // once would be shared between them.
    if (batch.size() == 1) {
      batch.front()->error = std::current_exception();
    } else {
      const std::string why = Describe(std::current_exception());
      for (Job* job : batch) {
        if (!job->error) {
          job->error = std::make_exception_ptr(std::runtime_error(why));
        }
      }
    }
  }
  runner_.store(std::thread::id());
}

}  // namespace torchward
