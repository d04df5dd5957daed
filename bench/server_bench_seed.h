#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/backend_config.h"
#include "backend/backend_store.h"

namespace torchward::bench {

// A signed-in player the load clients act as, with its RookieScore when it signed in.
struct BenchPlayer {
  std::string Ticket;
  std::int32_t RookieScore = 0;
};

using StoreOpener = std::function<std::unique_ptr<BackendStore>()>;

struct SeedPlan {
  int PlayersPerTransaction = 1000;
  // One thread, with a store of its own, per statistic: for a store that takes writers in
  // parallel (PostgreSQL); each statistic has its own rank buckets, so they do not contend.
  bool ThreadPerStatistic = false;
};

// Adds the players numbered [from, to) straight into the store, each with a device, a display
// name and a score on every statistic of `config`. The players and their scores depend only on
// their numbers, so a board can be grown in steps.
void SeedPlayers(const StoreOpener& open, const BackendConfig& config, int from, int to,
                 const SeedPlan& plan);

// Signs in `count` of the players [0, players), spread evenly over their numbers (and so over
// the board), by device through the service, and answers their tickets.
std::vector<BenchPlayer> SignInSample(BackendStore& store, const BackendConfig& config, int players,
                                      int count);

}  // namespace torchward::bench
