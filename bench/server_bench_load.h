#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "server_bench_seed.h"

namespace torchward::bench {

enum class BenchOperation { kLeaderboardAroundPlayer, kUpdatePlayerStatistics };

const char* NameOf(BenchOperation operation);

struct LoadPlan {
  std::string Host;
  int Port = 0;
  int Clients = 4;
  std::chrono::milliseconds WarmUp{1000};
  std::chrono::milliseconds Measured{5000};
};

// What the clients saw while measuring: each request's latency (sorted, milliseconds) and
// the requests that did not answer 200.
struct LoadResult {
  std::vector<double> LatenciesMs;
  int Failures = 0;
  std::string FirstFailure;
  double Seconds = 0;

  double RequestsPerSecond() const;
  // The latency below which `fraction` of the requests answered (nearest rank).
  double Percentile(double fraction) const;
  double Max() const;
};

// Runs `plan.Clients` threads, each on one kept-alive connection, sending `operation` as the
// players of its share of `players` in turn, back to back: a warm-up, then the measured time.
// An update posts a RookieScore above the player's last, so that every post changes its score.
LoadResult RunLoad(const LoadPlan& plan, BenchOperation operation,
                   const std::vector<BenchPlayer>& players);

}  // namespace torchward::bench
