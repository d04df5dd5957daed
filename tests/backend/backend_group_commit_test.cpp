// Group commit: works handed in while a batch commits share the next commit, none returns
// before its own batch has committed, a work that throws undoes only its own changes, and a
// batch that cannot commit fails every work in it. The transactions are those of a small
// in-memory log, so that what committed can be read back exactly.
#include "backend/backend_group_commit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace torchward {
namespace {

// A log of committed entries with a transaction and savepoints of its own, for one thread at a
// time (the group commit runs one batch at a time).
class FakeLog {
 public:
  BackendGroupCommit::Transaction Transaction() {
    return [this](const BackendGroupCommit::Work& batch) {
      pending_.clear();
      const bool failing = ++begun_ >= failFrom_;
      onBegin_();
      batch();
      if (failing && failCommit_) {
        throw std::runtime_error("the disk is full");
      }
      std::lock_guard lock(mutex_);
      committed_.insert(committed_.end(), pending_.begin(), pending_.end());
      entriesPerCommit_.push_back(static_cast<int>(pending_.size()));
    };
  }
  BackendGroupCommit::Isolated Isolated() {
    return [this](const BackendGroupCommit::Work& work) {
      const std::size_t mark = pending_.size();
      try {
        work();
      } catch (...) {
        if (begun_ >= failFrom_ && breakOnThrow_) {
          throw BackendGroupCommit::Broken("the transaction is gone");
        }
        pending_.resize(mark);
        throw;
      }
    };
  }

  // Writes `entry` to the open transaction.
  void Write(const std::string& entry) { pending_.push_back(entry); }
  std::vector<std::string> Committed() {
    std::lock_guard lock(mutex_);
    return committed_;
  }
  std::vector<int> EntriesPerCommit() {
    std::lock_guard lock(mutex_);
    return entriesPerCommit_;
  }
  int Begun() const { return begun_; }

  std::function<void()> onBegin_ = [] {};
  // From the transaction numbered this (1 the first) on, a commit fails or a throwing work
  // loses the whole transaction.
  int failFrom_ = 1;
  bool failCommit_ = false;
  bool breakOnThrow_ = false;

 private:
  std::mutex mutex_;
  std::vector<std::string> pending_;
  std::vector<std::string> committed_;
  std::vector<int> entriesPerCommit_;
  std::atomic<int> begun_{0};
};

class BackendGroupCommitTest : public ::testing::Test {
 protected:
  FakeLog log;
  BackendGroupCommit commits{log.Transaction(), log.Isolated()};

  // Runs `first` on a thread of its own, holding its batch open until `others` more works
  // wait, then those works on threads of their own; answers each work's error text ("" when
  // it returned).
  std::vector<std::string> RunWhileOneCommits(const BackendGroupCommit::Work& first,
                                              const std::vector<BackendGroupCommit::Work>& others) {
    std::atomic<bool> holding{true};
    log.onBegin_ = [&] {
      if (holding.exchange(false)) {
        while (commits.Waiting() < others.size()) {
          std::this_thread::yield();
        }
      }
    };
    std::vector<std::string> errors(others.size() + 1);
    std::vector<std::thread> threads;
    const auto run = [&](std::size_t i, const BackendGroupCommit::Work& work) {
      try {
        commits.Run(work);
      } catch (const std::exception& error) {
        errors[i] = error.what();
      }
    };
    threads.emplace_back(run, 0, first);
    while (log.Begun() == 0) {
      std::this_thread::yield();
    }
    for (std::size_t i = 0; i < others.size(); ++i) {
      threads.emplace_back(run, i + 1, others[i]);
    }
    for (std::thread& thread : threads) {
      thread.join();
    }
    log.onBegin_ = [] {};  // it held on to this call's own flag
    return errors;
  }

  BackendGroupCommit::Work Writes(const std::string& entry) {
    return [this, entry] { log.Write(entry); };
  }
};

TEST_F(BackendGroupCommitTest, WorksHandedInWhileABatchCommitsShareTheNextCommit) {
  const auto errors =
      RunWhileOneCommits(Writes("first"), {Writes("a"), Writes("b"), Writes("c"), Writes("d")});
  EXPECT_EQ(errors, std::vector<std::string>(5, ""));
  EXPECT_EQ(log.EntriesPerCommit(), (std::vector<int>{1, 4}));
  std::vector<std::string> committed = log.Committed();
  std::sort(committed.begin() + 1, committed.end());
  EXPECT_EQ(committed, (std::vector<std::string>{"first", "a", "b", "c", "d"}));
}

TEST_F(BackendGroupCommitTest, NoWorkReturnsBeforeItsOwnBatchHasCommitted) {
  std::atomic<int> returnedEarly{0};
  // Each caller looks for its entry among the committed ones the moment its Run returns.
  std::vector<std::thread> threads;
  for (int i = 0; i < 6; ++i) {
    threads.emplace_back([&, i] {
      const std::string entry = "w" + std::to_string(i);
      commits.Run([&] { log.Write(entry); });
      const auto committed = log.Committed();
      if (std::find(committed.begin(), committed.end(), entry) == committed.end()) {
        ++returnedEarly;
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  EXPECT_EQ(returnedEarly.load(), 0);
  EXPECT_EQ(log.Committed().size(), 6U);
}

TEST_F(BackendGroupCommitTest, AWorkThatThrowsUndoesItsOwnChangesAloneAndGetsItsError) {
  const BackendGroupCommit::Work refused = [this] {
    log.Write("half of a refused post");
    throw std::invalid_argument("refused");
  };
  const auto errors = RunWhileOneCommits(Writes("first"), {Writes("a"), refused, Writes("b")});
  std::vector<std::string> sortedErrors(errors.begin() + 1, errors.end());
  std::sort(sortedErrors.begin(), sortedErrors.end());
  EXPECT_EQ(errors[0], "");
  EXPECT_EQ(sortedErrors, (std::vector<std::string>{"", "", "refused"}));
  std::vector<std::string> committed = log.Committed();
  std::sort(committed.begin(), committed.end());
  EXPECT_EQ(committed, (std::vector<std::string>{"a", "b", "first"}));
}

TEST_F(BackendGroupCommitTest, AWorkAloneThatThrowsLeavesNothingCommitted) {
  EXPECT_THROW(commits.Run([this] {
    log.Write("half");
    throw std::invalid_argument("refused");
  }),
               std::invalid_argument);
  EXPECT_TRUE(log.Committed().empty());
  commits.Run(Writes("next"));
  EXPECT_EQ(log.Committed(), (std::vector<std::string>{"next"}));
}

// What every work of the batch hears when the batch itself fails.
struct BatchFailure {
  const char* name;
  bool failCommit;
  bool breakOnThrow;
  std::vector<std::string> errors;  // of the batch's works, in any order
};

class BackendGroupCommitFailureTest : public BackendGroupCommitTest,
                                      public ::testing::WithParamInterface<BatchFailure> {};

TEST_P(BackendGroupCommitFailureTest, EveryWorkOfABatchThatDoesNotCommitFails) {
  const BackendGroupCommit::Work refused = [] { throw std::invalid_argument("refused"); };
  // The batch of "first" alone commits; the one of the three after it fails.
  log.failFrom_ = 2;
  log.failCommit_ = GetParam().failCommit;
  log.breakOnThrow_ = GetParam().breakOnThrow;
  const auto errors = RunWhileOneCommits(Writes("first"), {Writes("a"), refused, Writes("b")});
  EXPECT_EQ(errors[0], "");
  EXPECT_EQ(log.Committed(), (std::vector<std::string>{"first"}));
  std::vector<std::string> batchErrors(errors.begin() + 1, errors.end());
  std::sort(batchErrors.begin(), batchErrors.end());
  std::vector<std::string> expected = GetParam().errors;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(batchErrors, expected);
  // The store goes on: the next batch commits.
  log.failFrom_ = 1'000;
  commits.Run(Writes("after"));
  EXPECT_EQ(log.Committed(), (std::vector<std::string>{"first", "after"}));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, BackendGroupCommitFailureTest,
    ::testing::Values(
        // The refused work keeps its own error; the others hear why nothing committed.
        BatchFailure{
            "CommitFails", true, false, {"the disk is full", "refused", "the disk is full"}},
        BatchFailure{
            "TransactionLost",
            false,
            true,
            {"the transaction is gone", "the transaction is gone", "the transaction is gone"}}),
    [](const auto& each) { return std::string(each.param.name); });

TEST_F(BackendGroupCommitTest, ANestedRunJoinsTheBatchItRunsIn) {
  commits.Run([this] {
    log.Write("outer");
    commits.Run([this] { log.Write("inner"); });
  });
  EXPECT_EQ(log.Committed(), (std::vector<std::string>{"outer", "inner"}));
  EXPECT_EQ(log.Begun(), 1);
}

}  // namespace
}  // namespace torchward
