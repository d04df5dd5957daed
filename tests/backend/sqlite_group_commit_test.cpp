// The SQLite store shared by several threads at once, as the server's services share it: every
// transaction that returned is in the file when it is opened again, one that threw left none of
// its changes, even those it made before it threw, and the rank buckets match the scores.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "backend/sqlite_backend_store.h"
#include "support/temporary_directory.h"

namespace torchward {
namespace {

using std::chrono::seconds;
using std::chrono::sys_seconds;

constexpr int kThreads = 8;
constexpr int kPostsPerThread = 40;

std::string PlayerOf(int thread) {
  return "P" + std::to_string(thread);
}

// Every fifth post is refused after it wrote its datum and raised the player's score.
bool Refused(int post) {
  return post % 5 == 4;
}

TEST(SqliteGroupCommitTest, ThreadsSharingOneStoreKeepWhatReturnedAndNothingOfWhatThrew) {
  testing::TemporaryDirectory folder;
  const auto file = folder.Path() / "backend.sqlite";
  std::vector<int> bestKept(kThreads, 0);
  {
    SqliteBackendStore store(file);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        for (int post = 0; post < kPostsPerThread; ++post) {
          const std::int32_t score = post + 1;
          try {
            store.InTransaction([&] {
              store.SetUserDatum(PlayerOf(t), "post" + std::to_string(post),
                                 {"kept", "Private", sys_seconds(seconds(post))});
              store.SetScore(PlayerOf(t), "RookieScore", 0, {score, sys_seconds(seconds(post))});
              if (Refused(post)) {
                throw std::invalid_argument("refused");
              }
            });
            bestKept[t] = score;
          } catch (const std::invalid_argument&) {
          }
        }
      });
    }
    for (std::thread& thread : threads) {
      thread.join();
    }
  }
  SqliteBackendStore reopened(file);
  for (int t = 0; t < kThreads; ++t) {
    std::set<std::string> expected;
    for (int post = 0; post < kPostsPerThread; ++post) {
      if (!Refused(post)) {
        expected.insert("post" + std::to_string(post));
      }
    }
    std::set<std::string> kept;
    for (const auto& [key, datum] : reopened.UserData(PlayerOf(t))) {
      kept.insert(key);
    }
    EXPECT_EQ(kept, expected) << PlayerOf(t);
    const auto score = reopened.Score(PlayerOf(t), "RookieScore", 0);
    ASSERT_TRUE(score) << PlayerOf(t);
    EXPECT_EQ(score->Value, bestKept[t]) << PlayerOf(t);
  }
  // Each thread's last kept score is the same, so every player ranks behind none and ahead of
  // none: a rank bucket left over from a refused raise would count one of them ahead.
  for (int t = 0; t < kThreads; ++t) {
    const auto score = reopened.Score(PlayerOf(t), "RookieScore", 0);
    EXPECT_EQ(reopened.CountAhead("RookieScore", 0, {score->Value + 1, {}, ""}), 0);
  }
  EXPECT_EQ(reopened.CountAhead("RookieScore", 0, {0, {}, ""}), kThreads);
}

}  // namespace
}  // namespace torchward
