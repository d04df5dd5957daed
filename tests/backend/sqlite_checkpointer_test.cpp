// The SQLite store copies its write-ahead log into the database file on its own while it stays
// open, so that the log does not grow with every commit and a copy of the file alone is whole;
// what it copied reads back after the store is opened again.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "backend/sqlite_backend_store.h"
#include "support/temporary_directory.h"

namespace torchward {
namespace {

using std::chrono::seconds;
using std::chrono::sys_seconds;

constexpr int kWrites = 8;
const std::string kLargeValue(300'000, 'x');

TEST(SqliteCheckpointerTest, TheLogReachesTheDatabaseFileWhileTheStoreStaysOpen) {
  testing::TemporaryDirectory folder;
  const auto file = folder.Path() / "backend.sqlite";
  {
    SqliteBackendStore store(file);
    // About 600 pages of log, past the 300 that start a copy; the first 300 at least are
    // copied, the rest may wait in a log started again for the next 300.
    for (int i = 0; i < kWrites; ++i) {
      store.SetUserDatum("A1", "save" + std::to_string(i), {kLargeValue, "Private", {}});
    }
    const std::uintmax_t written = kWrites / 2 * kLargeValue.size();
    // The copy runs beside the store's commits; this waits for it, up to a generous bound.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::filesystem::file_size(file) < written &&
           std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_GE(std::filesystem::file_size(file), written) << "the log was not copied";
    // The store goes on committing after a copy.
    store.SetUserDatum("A1", "after", {"small", "Private", {}});
  }
  SqliteBackendStore reopened(file);
  const auto data = reopened.UserData("A1");
  ASSERT_EQ(data.size(), kWrites + 1U);
  EXPECT_EQ(data.at("save7").Value, kLargeValue);
  EXPECT_EQ(data.at("after").Value, "small");
}

}  // namespace
}  // namespace torchward
