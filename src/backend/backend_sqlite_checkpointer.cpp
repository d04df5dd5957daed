#include "backend/backend_sqlite_checkpointer.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace torchward {

BackendSqliteCheckpointer::BackendSqliteCheckpointer(sqlite3* db, const std::filesystem::path& file,
                                                     int pages, int most)
    : db_(db), pages_(pages), most_(most) {
  if (sqlite3_open_v2(file.c_str(), &own_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
      sqlite3_exec(own_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK) {
    const std::string message = own_ ? sqlite3_errmsg(own_) : "out of memory";
    sqlite3_close(own_);
    throw std::runtime_error("cannot open the backend store again to copy its log: " + message);
  }
  thread_ = std::thread([this] { CopyWhenDue(); });
  sqlite3_wal_hook(db_, &BackendSqliteCheckpointer::OnCommit, this);
}

BackendSqliteCheckpointer::~BackendSqliteCheckpointer() {
  sqlite3_wal_hook(db_, nullptr, nullptr);
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
  sqlite3_close(own_);
}

int BackendSqliteCheckpointer::OnCommit(void* checkpointer, sqlite3* db, const char* schema,
                                        int pages) {
  auto& self = *static_cast<BackendSqliteCheckpointer*>(checkpointer);
  if (pages < self.pagesAtLastCopy_) {
    self.pagesAtLastCopy_ = 0;  // the log was started again from its beginning
  }
  if (pages >= self.most_) {
    // Passive, as SQLite's own: it copies what no reader still needs and waits for nobody.
    sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    self.pagesAtLastCopy_ = pages;
  } else if (pages - self.pagesAtLastCopy_ >= self.pages_) {
    // Counted from the last copy: the log is only started again once a commit finds it all
    // copied, so a busy store's log goes on growing past `pages` between copies, and a copy
    // after every commit would write each page it changed to the file every time.
    self.pagesAtLastCopy_ = pages;
    {
      std::lock_guard lock(self.mutex_);
      self.due_ = true;
    }
    self.wake_.notify_one();
  }
  return SQLITE_OK;
}

void BackendSqliteCheckpointer::CopyWhenDue() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return due_ || stopping_; });
    if (stopping_) {
      return;
    }
    due_ = false;
    lock.unlock();
    // A copy that cannot finish now (a reader still on an old page) is simply tried again
    // after a later commit.
    sqlite3_wal_checkpoint_v2(own_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    lock.lock();
  }
}

}  // namespace torchward
