#pragma once

#include <libpq-fe.h>
#include <pwd.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "support/child_process.h"

namespace torchward::testing {

// PostgreSQL cannot run here at all (no server binaries, or no user to run them as): the tests
// that need it are skipped, where a server that is there but fails to start fails them.
class PostgresUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A throwaway PostgreSQL server for the tests of one program: initdb into a private temporary
// folder, started with no TCP listener and its socket in that folder, fsync left on, stopped and
// deleted when the program ends. Run as the postgres system user when the tests run as root
// (initdb refuses root). The server dies with the test program even when that crashes.
class TemporaryPostgres {
 public:
  // The server every test of this program shares, started on first use (from the main thread:
  // the server is tied to the thread that starts it). Throws PostgresUnavailable where
  // PostgreSQL cannot run here, std::runtime_error when it would not start; every call after a
  // failure throws the same.
  static TemporaryPostgres& Shared() {
    static const auto shared =
        []() -> std::pair<std::unique_ptr<TemporaryPostgres>, std::exception_ptr> {
      try {
        return {std::make_unique<TemporaryPostgres>(), nullptr};
      } catch (...) {
        return {nullptr, std::current_exception()};
      }
    }();
    if (shared.second) {
      std::rethrow_exception(shared.second);
    }
    return *shared.first;
  }

  TemporaryPostgres() {
    const std::filesystem::path bin = NewestBinaries();
    SweepAbandoned();
    // /tmp rather than TMPDIR: a socket's path must stay short, and the postgres user must be
    // able to reach the folder.
    std::string pattern = std::string(kFolderPrefix) + "XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("cannot make a temporary directory for PostgreSQL");
    }
    folder_ = pattern;
    std::ofstream(folder_ / "owner") << getpid();
    try {
      Start(bin);
    } catch (...) {
      Stop();
      throw;
    }
  }

  ~TemporaryPostgres() { Stop(); }
  TemporaryPostgres(const TemporaryPostgres&) = delete;
  TemporaryPostgres& operator=(const TemporaryPostgres&) = delete;

  // The connection URI of `database` on this server.
  std::string Uri(const std::string& database) const {
    return "postgresql:///" + database + "?host=" + Sockets().string() +
           "&port=" + std::to_string(kPort) + "&user=postgres";
  }

  // A new empty database (named by a counter, never by input); returns its URI.
  std::string CreateDatabase() {
    const std::string name = "test_" + std::to_string(++databases_);
    Execute("CREATE DATABASE " + name);
    return Uri(name);
  }

  // Runs SQL as the superuser on the maintenance database; throws when it fails.
  void Execute(const std::string& sql) const {
    PGconn* conn = PQconnectdb(Uri("postgres").c_str());
    PGresult* result = PQexec(conn, sql.c_str());
    const bool ok =
        PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
    const std::string message = PQerrorMessage(conn);
    PQclear(result);
    PQfinish(conn);
    if (!ok) {
      throw std::runtime_error("PostgreSQL: " + message);
    }
  }

  std::filesystem::path Sockets() const { return folder_ / "sockets"; }

 private:
  static constexpr int kPort = 5432;  // names the socket file only: there is no TCP listener

  static constexpr const char* kFolderPrefix = "/tmp/torchward-pg-";

  // A test program killed outright leaves its folder behind (its server dies with it): the next
  // one removes the folders whose owner is gone.
  static void SweepAbandoned() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/tmp", error)) {
      if (!entry.path().string().starts_with(kFolderPrefix)) {
        continue;
      }
      pid_t owner = 0;
      std::ifstream(entry.path() / "owner") >> owner;
      if (owner > 0 && kill(owner, 0) != 0 && errno == ESRCH) {
        std::filesystem::remove_all(entry.path(), error);
      }
    }
  }

  // TORCHWARD_POSTGRES_BIN when set (a server installed elsewhere), else the newest
  // /usr/lib/postgresql/*/bin.
  static std::filesystem::path NewestBinaries() {
    if (const char* chosen = getenv("TORCHWARD_POSTGRES_BIN"); chosen && *chosen) {
      if (!std::filesystem::exists(std::filesystem::path(chosen) / "initdb")) {
        throw PostgresUnavailable(std::string("no initdb in TORCHWARD_POSTGRES_BIN=") + chosen);
      }
      return chosen;
    }
    std::optional<std::pair<int, std::filesystem::path>> newest;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
      const std::filesystem::path bin = entry.path() / "bin";
      const std::string name = entry.path().filename().string();
      if (name.empty() || name.find_first_not_of("0123456789.") != std::string::npos ||
          !std::filesystem::exists(bin / "initdb") || !std::filesystem::exists(bin / "postgres")) {
        continue;
      }
      const int major = std::stoi(name);
      if (!newest || major > newest->first) {
        newest = {major, bin};
      }
    }
    if (!newest) {
      throw PostgresUnavailable("no PostgreSQL server binaries in /usr/lib/postgresql/*/bin");
    }
    return newest->second;
  }

  static std::string Tail(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    return all.size() > 2000 ? all.substr(all.size() - 2000) : all;
  }

  // Starts a program writing to `log`, as `account` when given, sent SIGQUIT (an immediate
  // shutdown for the postmaster) if this thread ends first.
  static ChildProcess Spawn(const std::vector<std::string>& command,
                            const std::filesystem::path& log,
                            const std::optional<std::pair<uid_t, gid_t>>& account) {
    return ChildProcess(command, {log, log, SIGQUIT, account});
  }

  void Start(const std::filesystem::path& bin) {
    std::optional<std::pair<uid_t, gid_t>> account;
    if (geteuid() == 0) {
      const passwd* user = getpwnam("postgres");
      if (user == nullptr) {
        throw PostgresUnavailable("running as root and there is no postgres user to run initdb as");
      }
      account = {user->pw_uid, user->pw_gid};
    }
    std::filesystem::create_directory(Sockets());
    if (account) {
      for (const auto& folder : {folder_, Sockets()}) {
        if (chown(folder.c_str(), account->first, account->second) != 0) {
          throw std::runtime_error("cannot give " + folder.string() + " to the postgres user");
        }
      }
    }
    const std::filesystem::path log = folder_ / "server.log";
    ChildProcess initdb = Spawn({(bin / "initdb").string(), "-D", (folder_ / "data").string(), "-A",
                                 "trust", "-U", "postgres", "-E", "UTF8", "--locale=C"},
                                log, account);
    if (initdb.Wait() != 0) {
      throw std::runtime_error("initdb failed: " + Tail(log));
    }
    server_ = Spawn({(bin / "postgres").string(), "-D", (folder_ / "data").string(), "-c",
                     "listen_addresses=", "-c", "unix_socket_directories=" + Sockets().string(),
                     "-c", "port=" + std::to_string(kPort), "-c", "fsync=on", "-c",
                     "shared_buffers=16MB", "-c", "deadlock_timeout=100ms"},
                    log, account);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (PQping(Uri("postgres").c_str()) != PQPING_OK) {
      if (server_.Ended()) {
        throw std::runtime_error("PostgreSQL did not start: " + Tail(log));
      }
      if (std::chrono::steady_clock::now() > deadline) {
        throw std::runtime_error("PostgreSQL did not answer within a minute: " + Tail(log));
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  void Stop() {
    // A fast shutdown: clients are cut off, nothing waits for them.
    server_.End(SIGINT, std::chrono::seconds(30));
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  std::filesystem::path folder_;
  ChildProcess server_;
  int databases_ = 0;
};

}  // namespace torchward::testing
