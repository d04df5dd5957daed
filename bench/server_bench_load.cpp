/*
 * Drives HTTP load at the server from several threads and merges what they saw. Players are dealt
 * out among the clients, which wait for a common start and then post over their own connections
 * until a common end. The threads need no lock: each takes its own share and fills its own result
 * slot, and the slots are read only after the joins. Merged latencies are sorted last, and the
 * percentile and maximum pick by position, so they depend on that order.
 */
#include "server_bench_load.h"

#include <httplib.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <thread>

namespace torchward::bench {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kBoardBody = R"({"StatisticName":"RookieScore","MaxResultsCount":100})";

std::string UpdateBody(std::int32_t value) {
  return R"({"Statistics":[{"StatisticName":"RookieScore","Value":)" + std::to_string(value) +
         "}]}";
}

struct ClientResult {
  std::vector<double> latenciesMs;
  int failures = 0;
  std::string firstFailure;
};

// One client: its players' requests back to back until `end`, timing those sent from `measureFrom`.
ClientResult RunClient(const LoadPlan& plan, BenchOperation operation,
                       std::vector<BenchPlayer> players, Clock::time_point measureFrom,
                       Clock::time_point end) {
  ClientResult result;
  httplib::Client client(plan.Host, plan.Port);
  client.set_keep_alive(true);
  // As libcurl does: a request's head and body are two writes, and Nagle would hold the body
  // back for the server's delayed acknowledgement.
  client.set_tcp_nodelay(true);
  client.set_connection_timeout(10);
  client.set_read_timeout(30);
  const std::string path = std::string("/Client/") + NameOf(operation);
  for (std::size_t i = 0;; ++i) {
    // Takes the players in turn; the share must not be empty, which RunLoad's check on the player
    // count ensures.
    BenchPlayer& player = players[i % players.size()];
    std::string body = kBoardBody;
    if (operation == BenchOperation::kUpdatePlayerStatistics) {
      // Steps of 1 to 7 keep the score rising: from 100, the request with i = 0 posts 101. The
      // copy rises even if the post fails.
      player.RookieScore += 1 + static_cast<std::int32_t>(i % 7);
      body = UpdateBody(player.RookieScore);
    }
    const httplib::Headers headers{{"X-Authorization", player.Ticket}};
    // Read once the body and headers are built, so only the exchange is timed. A request sent just
    // before `end` still runs to its answer and counts.
    const Clock::time_point sent = Clock::now();
    if (sent >= end) {
      break;
    }
    const auto answer = client.Post(path, headers, body, "application/json");
    const Clock::time_point answered = Clock::now();
    // Warm-up requests leave no trace, not even their failures.
    if (sent < measureFrom) {
      continue;
    }
    // Recorded before the status check, so failed requests count in the latencies and the rate
    // too.
    result.latenciesMs.push_back(
        std::chrono::duration<double, std::milli>(answered - sent).count());
    if (!answer || answer->status != 200) {
      if (result.failures++ == 0) {
        result.firstFailure = answer ? std::to_string(answer->status) + " " + answer->body
                                     : "no answer: " + httplib::to_string(answer.error());
      }
    }
  }
  return result;
}

}  // namespace

const char* NameOf(BenchOperation operation) {
  return operation == BenchOperation::kLeaderboardAroundPlayer ? "GetLeaderboardAroundPlayer"
                                                               : "UpdatePlayerStatistics";
}

double LoadResult::RequestsPerSecond() const {
  return Seconds > 0 ? static_cast<double>(LatenciesMs.size()) / Seconds : 0;
}

double LoadResult::Percentile(double fraction) const {
  if (LatenciesMs.empty()) {
    return 0;
  }
  // For five latencies and a fraction of 0.5, ceil(2.5) is rank 3, index 2. The clamp lifts rank
  // 0, from a fraction of 0, to the first entry.
  const auto rank =
      static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(LatenciesMs.size())));
  return LatenciesMs[std::clamp<std::size_t>(rank, 1, LatenciesMs.size()) - 1];
}

double LoadResult::Max() const {
  return LatenciesMs.empty() ? 0 : LatenciesMs.back();
}

LoadResult RunLoad(const LoadPlan& plan, BenchOperation operation,
                   const std::vector<BenchPlayer>& players) {
  if (players.size() < static_cast<std::size_t>(plan.Clients)) {
    throw std::invalid_argument("fewer signed-in players than clients");
  }
  // Each client has players of its own, so that its updates know their last scores.
  std::vector<std::vector<BenchPlayer>> shares(plan.Clients);
  for (std::size_t i = 0; i < players.size(); ++i) {
    // Five players over two clients become 0, 2, 4 and 1, 3.
    shares[i % shares.size()].push_back(players[i]);
  }
  // The 50 ms let the threads be created before the first request is due.
  const Clock::time_point start = Clock::now() + std::chrono::milliseconds(50);
  const Clock::time_point measureFrom = start + plan.WarmUp;
  const Clock::time_point end = measureFrom + plan.Measured;
  std::vector<ClientResult> results(plan.Clients);
  std::vector<std::thread> clients;
  clients.reserve(plan.Clients);
  for (int c = 0; c < plan.Clients; ++c) {
    clients.emplace_back([&, c] {
      std::this_thread::sleep_until(start);
      results[c] = RunClient(plan, operation, std::move(shares[c]), measureFrom, end);
    });
  }
  for (std::thread& client : clients) {
    client.join();
  }
  LoadResult total;
  total.Seconds = std::chrono::duration<double>(plan.Measured).count();
  for (ClientResult& result : results) {
    total.LatenciesMs.insert(total.LatenciesMs.end(), result.latenciesMs.begin(),
                             result.latenciesMs.end());
    // Keeps the message of the first failing client in client order, not in time; the test must
    // precede the addition below.
    if (total.Failures == 0 && result.failures > 0) {
      total.FirstFailure = result.firstFailure;
    }
    total.Failures += result.failures;
  }
  std::sort(total.LatenciesMs.begin(), total.LatenciesMs.end());
  return total;
}

}  // namespace torchward::bench
