/*
 * Measures what durable writes cost on a folder's disk, once with plain file calls and once
 * through SQLite. The file probe keeps one time per write and sorts them to pick its percentiles;
 * the SQLite probe hands a fresh database to a counting loop that turns commits into a rate. Both
 * use fixed scratch names, so two runs in one folder at once would disturb each other. A failed
 * write, sync or statement is thrown only after the scratch file is closed and removed.
 */
#include "server_bench_disk.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace torchward::bench {

namespace {

void Execute(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
    throw std::runtime_error(std::string("the commit probe failed: ") + sqlite3_errmsg(db));
  }
}

void RemoveSqliteFiles(const std::filesystem::path& file) {
  std::error_code ignored;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::filesystem::remove(file.string() + suffix, ignored);
  }
}

double CountCommits(sqlite3* db, std::chrono::milliseconds duration) {
  Execute(db, "PRAGMA journal_mode=WAL");
  Execute(db, "PRAGMA synchronous=FULL");
  Execute(db, "CREATE TABLE probe (id INTEGER PRIMARY KEY, value INTEGER NOT NULL)");
  // The row every update hits; without it the updates would change nothing and there would be no
  // write to commit.
  Execute(db, "INSERT INTO probe VALUES (1, 0)");
  sqlite3_stmt* update = nullptr;
  if (sqlite3_prepare_v2(db, "UPDATE probe SET value = value + 1 WHERE id = 1", -1, &update,
                         nullptr) != SQLITE_OK) {
    throw std::runtime_error(std::string("the commit probe failed: ") + sqlite3_errmsg(db));
  }
  const auto start = std::chrono::steady_clock::now();
  const auto end = start + duration;
  std::int64_t commits = 0;
  int code = SQLITE_DONE;
  while (code == SQLITE_DONE && std::chrono::steady_clock::now() < end) {
    // No transaction is open, so each step runs the whole UPDATE and commits it before returning
    // SQLITE_DONE. The reset readies the statement for the next round.
    code = sqlite3_step(update);
    sqlite3_reset(update);
    commits += code == SQLITE_DONE ? 1 : 0;
  }
  // The last commit may run past the deadline, so the rate uses the time really spent: 500 commits
  // in 1.25 s give 400 a second.
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Finalized before the throw, because sqlite3_close refuses a connection that still has
  // statements.
  sqlite3_finalize(update);
  if (code != SQLITE_DONE) {
    throw std::runtime_error(std::string("the commit probe failed: ") + sqlite3_errmsg(db));
  }
  return static_cast<double>(commits) / seconds;
}

}  // namespace

SyncLatency ProbeSync(const std::filesystem::path& folder, int count) {
  // A scratch file overwritten in place on purpose: the in-place write and its sync are what
  // is timed, and nothing reads the file.
  const std::filesystem::path file = folder / "sync-probe";
  const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    throw std::system_error(errno, std::generic_category(), "cannot open " + file.string());
  }
  const std::string block(4096, 'x');
  std::vector<double> times;
  int error = 0;
  for (int i = 0; i < count && error == 0; ++i) {
    const auto start = std::chrono::steady_clock::now();
    if (pwrite(fd, block.data(), block.size(), 0) != static_cast<ssize_t>(block.size()) ||
        fdatasync(fd) != 0) {
      error = errno == 0 ? EIO : errno;
      break;
    }
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  close(fd);
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
  if (error != 0 || times.empty()) {
    throw std::system_error(error, std::generic_category(), "cannot sync " + file.string());
  }
  std::sort(times.begin(), times.end());
  // With 200 sorted samples these are indexes 100 and 198; a single sample serves as both.
  return {times[times.size() / 2], times[std::min(times.size() - 1, times.size() * 99 / 100)]};
}

double ProbeSqliteCommits(const std::filesystem::path& folder, std::chrono::milliseconds duration) {
  const std::filesystem::path file = folder / "commit-probe.sqlite";
  // Files left by an interrupted run would make CREATE TABLE fail.
  RemoveSqliteFiles(file);
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    throw std::runtime_error("the commit probe cannot open " + file.string());
  }
  double rate = 0;
  try {
    rate = CountCommits(db, duration);
  } catch (...) {
    sqlite3_close(db);
    RemoveSqliteFiles(file);
    throw;
  }
  sqlite3_close(db);
  RemoveSqliteFiles(file);
  return rate;
}

}  // namespace torchward::bench
