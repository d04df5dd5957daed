// The backend server under load: GetLeaderboardAroundPlayer and UpdatePlayerStatistics sent
// over loopback HTTP with keep-alive to a real torchward-server process, on an SQLite file and
// on a throwaway PostgreSQL, with 100,000 players seeded straight into the store. The board is
// read at 1,000, 10,000 and 100,000 players, to show how its cost follows the board's size.
// Prints one table; exits 1 when a request failed or a store could not be run.
#include <httplib.h>
#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "backend/postgres/postgres_backend_store.h"
#include "backend/sqlite_backend_store.h"
#include "engine/atomic_file.h"
#include "server/server_config.h"
#include "server_bench_disk.h"
#include "server_bench_load.h"
#include "server_bench_seed.h"
#include "support/server_process.h"
#include "support/temporary_postgres.h"

namespace {

using namespace torchward;
using namespace torchward::bench;
using Clock = std::chrono::steady_clock;

constexpr const char* kTitle = "TWBENCH";
constexpr double kAimP99Ms = 5.0;

struct Options {
  // The boards read, in growing order; the last one is also posted to.
  std::vector<int> Boards{1'000, 10'000, 100'000};
  int SignedIn = 256;
  std::string Server = TORCHWARD_SERVER_BINARY;
  bool Sqlite = true;
  bool Postgres = true;
  LoadPlan Load;
};

constexpr const char* kUsage =
    "usage: server_bench [--boards N,N,...] [--clients N] [--seconds S]\n"
    "                    [--store sqlite|postgres|both] [--server TORCHWARD_SERVER]\n";

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string option = argv[i];
    if (i + 1 >= argc) {
      throw std::invalid_argument(option + " needs a value");
    }
    const std::string value = argv[++i];
    if (option == "--boards") {
      options.Boards.clear();
      std::istringstream list(value);
      for (std::string size; std::getline(list, size, ',');) {
        options.Boards.push_back(std::stoi(size));
      }
    } else if (option == "--clients") {
      options.Load.Clients = std::stoi(value);
    } else if (option == "--seconds") {
      options.Load.Measured = std::chrono::milliseconds(std::stoi(value) * 1000);
    } else if (option == "--server") {
      options.Server = value;
    } else if (option == "--store" &&
               (value == "sqlite" || value == "postgres" || value == "both")) {
      options.Sqlite = value != "postgres";
      options.Postgres = value != "sqlite";
    } else {
      throw std::invalid_argument("unknown option or value: " + option.append(" ").append(value));
    }
  }
  if (options.Boards.empty() || options.Boards.front() < 1 ||
      !std::is_sorted(options.Boards.begin(), options.Boards.end(), std::less_equal<>()) ||
      options.Load.Clients < 1 || options.SignedIn < options.Load.Clients ||
      options.Load.Measured.count() <= 0) {
    throw std::invalid_argument("the boards must be positive and growing, the counts positive");
  }
  return options;
}

struct Row {
  std::string Store;
  int Players = 0;
  BenchOperation Operation{};
  LoadResult Result;
  SyncLatency Disk;  // measured just before the run
  // A bare program's SQLite commits a second on the same disk, measured just before and just
  // after an update run: the yardstick of its committed writes. Other work on the machine
  // moves it, so both are kept and the run is weighed against their mean.
  double DiskCommitsBefore = 0;
  double DiskCommitsAfter = 0;

  double DiskCommitsPerSecond() const { return (DiskCommitsBefore + DiskCommitsAfter) / 2; }
};

// How one store is opened by the seeding and named to the server.
struct StoreKind {
  std::string Name;
  std::function<std::unique_ptr<BackendStore>(const testing::ServerProcess&)> Open;
  std::function<std::vector<std::string>(const testing::ServerProcess&)> ServerArguments;
  SeedPlan Seeding;
  std::function<void()> AfterSeeding;
};

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The server's rate limits raised past anything the clients can send: it is the server's
// cost per request that is measured, not its refusals.
void WriteServerConfig(const std::filesystem::path& file) {
  engine::WriteFileAtomically(file, R"({"RateLimits":{"TicketRequestsPerMinute":1000000000,)"
                                    R"("AddressRequestsPerMinute":1000000000}})");
}

// One board read before the load, so that an empty or short board cannot pass for a fast one.
void CheckBoard(const testing::ServerProcess& server, const BenchPlayer& player, int players) {
  httplib::Client client("127.0.0.1", server.Port());
  const auto answer =
      client.Post("/Client/GetLeaderboardAroundPlayer", {{"X-Authorization", player.Ticket}},
                  R"({"StatisticName":"RookieScore","MaxResultsCount":100})", "application/json");
  if (!answer || answer->status != 200) {
    throw std::runtime_error("the first board read failed: " +
                             (answer ? answer->body : httplib::to_string(answer.error())));
  }
  const auto board = nlohmann::json::parse(answer->body)["data"]["Leaderboard"];
  const std::size_t expected = std::min(players, 100);
  if (!board.is_array() || board.size() != expected) {
    throw std::runtime_error("the board has " + std::to_string(board.size()) + " rows, not " +
                             std::to_string(expected));
  }
  // Consecutive places, highest value first.
  for (std::size_t i = 1; i < board.size(); ++i) {
    if (board[i]["Position"] != board[i - 1]["Position"].get<std::int64_t>() + 1 ||
        board[i]["StatValue"] > board[i - 1]["StatValue"]) {
      throw std::runtime_error("the board is out of order at row " + std::to_string(i));
    }
  }
}

void RunStore(const StoreKind& kind, const Options& options, std::vector<Row>& rows) {
  testing::ServerProcess server;
  const ServerConfig config = DefaultServerConfig(kTitle, server.DataDir());
  const std::string configFile = server.File("bench-config.json");
  WriteServerConfig(configFile);
  std::vector<std::string> arguments{"--listen", "127.0.0.1:0", "--title-id",
                                     kTitle,     "--config",    configFile};
  for (const std::string& argument : kind.ServerArguments(server)) {
    arguments.push_back(argument);
  }
  int seeded = 0;
  for (const int players : options.Boards) {
    std::vector<BenchPlayer> signedIn;
    const Clock::time_point seeding = Clock::now();
    SeedPlayers([&] { return kind.Open(server); }, config.Backend, seeded, players, kind.Seeding);
    seeded = players;
    if (kind.AfterSeeding) {
      kind.AfterSeeding();
    }
    signedIn = SignInSample(*kind.Open(server), config.Backend, players, options.SignedIn);
    std::printf("%s: %d players seeded, %d signed in, in %.1f s\n", kind.Name.c_str(), players,
                options.SignedIn, SecondsSince(seeding));
    std::fflush(stdout);
    server.Start(options.Server, arguments);
    CheckBoard(server, signedIn.front(), players);
    LoadPlan plan = options.Load;
    plan.Host = "127.0.0.1";
    plan.Port = server.Port();
    std::vector<BenchOperation> operations{BenchOperation::kLeaderboardAroundPlayer};
    if (players == options.Boards.back()) {
      operations.push_back(BenchOperation::kUpdatePlayerStatistics);
    }
    for (const BenchOperation operation : operations) {
      const bool writes = operation == BenchOperation::kUpdatePlayerStatistics;
      const SyncLatency disk = ProbeSync(server.DataDir());
      const double before = writes ? ProbeSqliteCommits(server.DataDir()) : 0;
      LoadResult result = RunLoad(plan, operation, signedIn);
      const double after = writes ? ProbeSqliteCommits(server.DataDir()) : 0;
      rows.push_back({kind.Name, players, operation, std::move(result), disk, before, after});
    }
    if (const int exit = server.Stop(); exit != 0) {
      throw std::runtime_error("the server ended with " + std::to_string(exit) + ": " +
                               server.ErrorOutput());
    }
  }
}

// What autovacuum would do on its own within a minute of a bulk load: the planner's statistics
// of the new rows. Without them a board read is planned as for empty tables.
void Analyze(const std::string& uri) {
  PGconn* conn = PQconnectdb(uri.c_str());
  PGresult* result = PQexec(conn, "ANALYZE");
  const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
  const std::string message = PQerrorMessage(conn);
  PQclear(result);
  PQfinish(conn);
  if (!ok) {
    throw std::runtime_error("ANALYZE failed: " + message);
  }
}

// Other work on the machine moves the figures: the load average is printed with them.
std::string LoadAverage() {
  std::ifstream loadavg("/proc/loadavg");
  std::string one, five, fifteen;
  loadavg >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

std::string CpuModel() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  for (std::string line; std::getline(cpuinfo, line);) {
    if (line.starts_with("model name")) {
      return line.substr(line.find(':') + 2);
    }
  }
  return "unknown CPU";
}

void PrintTable(const std::vector<Row>& rows, int smallest) {
  std::printf("\n%-11s %8s  %-27s %8s %8s %7s %7s %7s %8s  %-11s  %s\n", "store", "players",
              "operation", "requests", "req/s", "p50 ms", "p99 ms", "max ms", "failures",
              "p99 <= 5 ms", "disk sync p50/p99 ms");
  for (const Row& row : rows) {
    const LoadResult& r = row.Result;
    std::printf("%-11s %8d  %-27s %8zu %8.0f %7.2f %7.2f %7.2f %8d  %-11s  %.2f/%.2f\n",
                row.Store.c_str(), row.Players, NameOf(row.Operation), r.LatenciesMs.size(),
                r.RequestsPerSecond(), r.Percentile(0.50), r.Percentile(0.99), r.Max(), r.Failures,
                r.Percentile(0.99) <= kAimP99Ms ? "yes" : "NO", row.Disk.P50Ms, row.Disk.P99Ms);
  }
  // The board's growth: the same read on each larger board against the smallest, per store.
  for (const Row& small : rows) {
    for (const Row& large : rows) {
      if (small.Store == large.Store && small.Operation == large.Operation &&
          small.Operation == BenchOperation::kLeaderboardAroundPlayer &&
          small.Players == smallest && small.Players < large.Players) {
        std::printf("%s board, %d -> %d players: p50 x%.2f, p99 x%.2f, req/s x%.2f\n",
                    small.Store.c_str(), small.Players, large.Players,
                    large.Result.Percentile(0.5) / small.Result.Percentile(0.5),
                    large.Result.Percentile(0.99) / small.Result.Percentile(0.99),
                    large.Result.RequestsPerSecond() / small.Result.RequestsPerSecond());
      }
    }
  }
  // Every update is one committed write: how near the server comes to what the disk commits.
  for (const Row& row : rows) {
    if (row.DiskCommitsPerSecond() > 0) {
      std::printf(
          "%s committed writes: %.0f/s, p99 %.2f ms; a bare SQLite program commits %.0f/s on "
          "this disk (%.0f before, %.0f after): %.2f of the disk's rate\n",
          row.Store.c_str(), row.Result.RequestsPerSecond(), row.Result.Percentile(0.99),
          row.DiskCommitsPerSecond(), row.DiskCommitsBefore, row.DiskCommitsAfter,
          row.Result.RequestsPerSecond() / row.DiskCommitsPerSecond());
    }
  }
  for (const Row& row : rows) {
    if (row.Result.Failures > 0) {
      std::printf("FAILURES: %s %s: %d, the first: %s\n", row.Store.c_str(), NameOf(row.Operation),
                  row.Result.Failures, row.Result.FirstFailure.c_str());
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  try {
    options = ParseOptions(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << "server_bench: " << error.what() << "\n" << kUsage;
    return 2;
  }
  std::printf(
      "server_bench: %d CPUs (%s), load average %s; torchward-server as its own process on "
      "127.0.0.1, %d client "
      "threads on this machine, each one kept-alive HTTP connection, %d signed-in players; "
      "%.0f s warm-up, %.0f s measured per line\n",
      static_cast<int>(std::thread::hardware_concurrency()), CpuModel().c_str(),
      LoadAverage().c_str(), options.Load.Clients, options.SignedIn,
      std::chrono::duration<double>(options.Load.WarmUp).count(),
      std::chrono::duration<double>(options.Load.Measured).count());
  std::printf(
      "Board reads ask for 100 rows of RookieScore; updates post a higher RookieScore, so "
      "every one is a committed write (SQLite WAL synchronous=FULL, PostgreSQL fsync on); "
      "PostgreSQL is analysed after each seeding. Server: %s\n",
      options.Server.c_str());
  std::fflush(stdout);

  std::vector<StoreKind> kinds;
  if (options.Sqlite) {
    kinds.push_back({"SQLite",
                     [](const testing::ServerProcess& server) {
                       return std::make_unique<SqliteBackendStore>(server.File("bench.sqlite"));
                     },
                     [](const testing::ServerProcess& server) {
                       return std::vector<std::string>{"--db", server.File("bench.sqlite")};
                     },
                     SeedPlan{1000, false}, nullptr});
  }
  // Started from the main thread, which it is tied to, and stopped and deleted at the end.
  std::unique_ptr<testing::TemporaryPostgres> postgres;
  std::string postgresUri;
  bool failed = false;
  if (options.Postgres) {
    try {
      postgres = std::make_unique<testing::TemporaryPostgres>();
      postgresUri = postgres->CreateDatabase();
      kinds.push_back({"PostgreSQL",
                       [&postgresUri](const testing::ServerProcess&) {
                         return std::make_unique<PostgresBackendStore>(postgresUri);
                       },
                       [&postgresUri](const testing::ServerProcess&) {
                         return std::vector<std::string>{"--postgres", postgresUri};
                       },
                       SeedPlan{100, true}, [&postgresUri] { Analyze(postgresUri); }});
    } catch (const std::exception& error) {
      std::printf("PostgreSQL: not run, it cannot start here: %s\n", error.what());
      failed = true;
    }
  }
  std::vector<Row> rows;
  for (const StoreKind& kind : kinds) {
    try {
      RunStore(kind, options, rows);
    } catch (const std::exception& error) {
      std::printf("%s: FAILED: %s\n", kind.Name.c_str(), error.what());
      failed = true;
    }
  }
  PrintTable(rows, options.Boards.front());
  std::printf("load average at the end: %s\n", LoadAverage().c_str());
  for (const Row& row : rows) {
    failed = failed || row.Result.Failures > 0;
  }
  return failed ? 1 : 0;
}
