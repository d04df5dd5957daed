/*
 * Checks how work is handed from the threads that call Post to the one that calls Drain, which
 * runs the stored tasks in order and returns their number. The first three tests stay on one
 * thread and fix the order, the limit of one batch and the handling of exceptions. The last lets
 * eight workers post while the main thread drains, then checks that no task was lost, moved to
 * another thread or run out of its worker's order.
 */
#include "engine/main_thread_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "engine/log.h"

namespace torchward::engine {
namespace {

TEST(MainThreadQueue, RunsPostedTasksOnlyWhenDrainedAndInOrder) {
  MainThreadQueue queue;
  std::vector<int> ran;
  for (int i = 1; i <= 3; ++i) {
    // The number is captured by value, since the loop variable is gone when the task runs.
    queue.Post([&ran, i] { ran.push_back(i); });
  }
  EXPECT_TRUE(ran.empty());

  EXPECT_EQ(queue.Drain(), 3u);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(queue.Drain(), 0u) << "each task runs once";
  EXPECT_EQ(ran.size(), 3u);
}

TEST(MainThreadQueue, ATaskPostedDuringADrainWaitsForTheNextOne) {
  MainThreadQueue queue;
  std::vector<std::string> ran;
  queue.Post([&] {
    ran.emplace_back("first");
    queue.Post([&] { ran.emplace_back("posted by first"); });
  });
  queue.Post([&] { ran.emplace_back("second"); });

  // Three tasks have been posted by the time this returns, but it counts 2: the inner one belongs
  // to the next batch, so a task that reposts itself cannot keep a drain going forever.
  EXPECT_EQ(queue.Drain(), 2u);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(queue.Drain(), 1u);
  EXPECT_EQ(ran.back(), "posted by first");
}

TEST(MainThreadQueue, AThrowingTaskIsLoggedAndTheOthersStillRun) {
  MainThreadQueue queue;
  const LogCapture log;
  std::vector<int> ran;
  queue.Post([&] { ran.push_back(1); });
  queue.Post([] { throw std::runtime_error("login reply was malformed"); });
  queue.Post([&] { ran.push_back(3); });
  // An int is not a std::exception and has no message, yet it must be caught and logged like the
  // other; these two throws make up the two error lines.
  queue.Post([] { throw 42; });
  queue.Post([&] { ran.push_back(5); });
  queue.Post({});

  queue.Drain();

  EXPECT_EQ(ran, (std::vector<int>{1, 3, 5}));
  const std::vector<std::string> errors = log.Texts(LogLevel::kError);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("login reply was malformed"), std::string::npos) << errors[0];
  EXPECT_EQ(log.Lines().size(), 2u) << "an empty task is ignored quietly";
}

TEST(MainThreadQueue, TasksFromManyThreadsAllRunOnTheMainThreadInEachThreadsOrder) {
  constexpr int kThreads = 8;
  constexpr int kTasksPerThread = 2000;
  MainThreadQueue queue;
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::pair<int, int>> ran;  // (worker, sequence), touched by the main thread only
  int offMainThread = 0;
  std::atomic<int> finished{0};

  std::vector<std::thread> workers;
  workers.reserve(kThreads);
  for (int worker = 0; worker < kThreads; ++worker) {
    workers.emplace_back([&, worker] {
      for (int sequence = 0; sequence < kTasksPerThread; ++sequence) {
        queue.Post([&, worker, sequence] {
          if (std::this_thread::get_id() != mainThread) {
            ++offMainThread;
          }
          ran.emplace_back(worker, sequence);
        });
      }
      // Raised after the worker's last Post, so once the main thread reads 8, every task is in the
      // queue or has already run.
      ++finished;
    });
  }
  // Drain while the workers post, as the frame loop would.
  while (finished.load() < kThreads) {
    queue.Drain();
  }
  for (std::thread& worker : workers) {
    worker.join();
  }
  // Picks up tasks that were posted after the loop's last drain took its batch but before the
  // count reached 8.
  queue.Drain();

  ASSERT_EQ(ran.size(), static_cast<std::size_t>(kThreads * kTasksPerThread));
  EXPECT_EQ(offMainThread, 0);
  // Holds the sequence number expected next from each worker. Workers may interleave, so (0,0),
  // (3,0), (0,1) passes, while (0,1) ahead of (0,0) fails.
  std::vector<int> next(kThreads, 0);
  for (const auto& [worker, sequence] : ran) {
    ASSERT_EQ(sequence, next[worker]) << "worker " << worker;
    ++next[worker];
  }
}

}  // namespace
}  // namespace torchward::engine
