#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

struct sqlite3;

namespace torchward {

// Copies an SQLite store's write-ahead log into its database file on a thread and a connection
// of its own, so that no commit waits for the copy. Left to SQLite, the commit that finds the
// log past its limit makes the copy, and every write queued behind that commit waits with it.
// Durability stays the log's: a commit is synced to the log before it returns, whoever copies
// it later. Should the copying fall behind, a commit that finds the log past `most` pages
// copies what it can itself, so that the log never grows without bound.
class BackendSqliteCheckpointer {
 public:
  // Watches the commits of `db`, which is `file` in WAL mode, and copies each time the log has
  // grown by `pages` pages. Throws std::runtime_error when the file cannot be opened again.
  BackendSqliteCheckpointer(sqlite3* db, const std::filesystem::path& file, int pages, int most);
  // Stops watching and copying; call before `db` is closed.
  ~BackendSqliteCheckpointer();
  BackendSqliteCheckpointer(const BackendSqliteCheckpointer&) = delete;
  BackendSqliteCheckpointer& operator=(const BackendSqliteCheckpointer&) = delete;

 private:
  static int OnCommit(void* checkpointer, sqlite3* db, const char* schema, int pages);
  void CopyWhenDue();

  sqlite3* db_;
  sqlite3* own_ = nullptr;
  int pages_;
  int most_;
  int pagesAtLastCopy_ = 0;  // only touched by the commits, one at a time
  std::mutex mutex_;
  std::condition_variable wake_;
  bool due_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace torchward
