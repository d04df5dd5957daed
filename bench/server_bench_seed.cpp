/*
 * Fills a store with numbered players and signs in a sample of them. Ids, device names and scores
 * are computed from the number, so sign-in finds a player again without a list kept from seeding.
 * Seeding settles the version of each statistic, then creates players in batches; scores go into
 * those same transactions or, once all the players exist, come from one thread per statistic.
 * Sign-in therefore has to follow the seeding of the numbers it samples.
 */
#include "server_bench_seed.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <thread>

#include "backend/backend_service.h"
#include "backend/backend_statistics.h"
#include "engine/clock.h"

namespace torchward::bench {

namespace {

constexpr std::int32_t kHighestScore = 1'000'000;

// A bijection of 64-bit numbers that scatters neighbours (splitmix64's finaliser).
std::uint64_t Scatter(std::uint64_t x) {
  // Unsigned arithmetic wraps, and each step can be undone, so two inputs never meet in one
  // result.
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

std::string PlayFabIdOf(int number) {
  // Sixteen zero-padded hex digits and the terminator. Distinct numbers get distinct ids; player 0
  // is E220A8397B1DCDAF.
  char id[17];
  std::snprintf(id, sizeof id, "%016llX",
                static_cast<unsigned long long>(Scatter(static_cast<std::uint64_t>(number))));
  return id;
}

std::string DeviceOf(int number) {
  return "bench-device-" + std::to_string(number);
}

std::int32_t ScoreOf(int number, std::size_t statistic) {
  // The shift leaves the low bits to the statistic, so player 3 with statistic 1 mixes 770. Pairs
  // stay distinct while there are fewer than 256 statistics. The score lands in 0 to 999,999.
  const std::uint64_t mixed = Scatter((static_cast<std::uint64_t>(number) << 8) + statistic + 1);
  return static_cast<std::int32_t>(mixed % kHighestScore);
}

struct Statistic {
  std::string Name;
  std::int32_t Version = 0;
  std::size_t Index = 0;  // picks the score of each player
};

// The current version of every statistic, as the service would make it on a first post.
std::vector<Statistic> Versions(BackendStore& store, const BackendConfig& config,
                                std::chrono::sys_seconds now) {
  std::vector<Statistic> statistics;
  store.InTransaction([&] {
    for (const auto& [name, statistic] : config.Statistics) {
      auto definition = store.StatisticDefinition(name);
      // A definition already in the store is kept, so players added later score on the same
      // version as the earlier ones.
      if (!definition) {
        definition =
            BackendStatisticDefinition{0, BackendStatistics::PeriodStart(statistic.Reset, now)};
        store.SetStatisticDefinition(name, *definition);
      }
      statistics.push_back({name, definition->Version, statistics.size()});
    }
  });
  return statistics;
}

// With `to` at 1000, player 0 reached its score 1000 seconds before `now` and player 999 one
// second before.
void SeedScore(BackendStore& store, const Statistic& statistic, int number, int to,
               std::chrono::sys_seconds now) {
  // Earlier numbers reached their scores earlier, so equal values have a set order.
  const auto reached = now - std::chrono::seconds(to - number);
  store.SetScore(PlayFabIdOf(number), statistic.Name, statistic.Version,
                 {ScoreOf(number, statistic.Index), reached});
}

// Calls `each` for every number of [from, to), starting at from + start and going round,
// `perTransaction` numbers to a store transaction.
void InBatches(BackendStore& store, int from, int to, int perTransaction, int start,
               const std::function<void(int)>& each) {
  // For [100, 110), start 5 and batches of 4, the transactions hold 105 to 108, then 109 and 100
  // to 102, then 103 and 104. `perTransaction` must be positive or the loop would not advance.
  const int count = to - from;
  for (int done = 0; done < count; done += perTransaction) {
    store.InTransaction([&] {
      for (int i = done; i < std::min(count, done + perTransaction); ++i) {
        each(from + (start + i) % count);
      }
    });
  }
}

}  // namespace

void SeedPlayers(const StoreOpener& open, const BackendConfig& config, int from, int to,
                 const SeedPlan& plan) {
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  std::vector<Statistic> statistics;
  {
    const std::unique_ptr<BackendStore> store = open();
    statistics = Versions(*store, config, now);
    InBatches(*store, from, to, plan.PlayersPerTransaction, 0, [&](int number) {
      BackendPlayer player;
      player.PlayFabId = PlayFabIdOf(number);
      player.AndroidDeviceId = DeviceOf(number);
      player.DisplayName = "Player " + std::to_string(number);
      player.Created = now;
      // An existing player stops the seeding, so a later range must not overlap an earlier one.
      if (!store->CreatePlayer(player)) {
        throw std::runtime_error("seeding: player " + std::to_string(number) + " exists");
      }
      if (!plan.ThreadPerStatistic) {
        for (const Statistic& statistic : statistics) {
          SeedScore(*store, statistic, number, to, now);
        }
      }
    });
  }
  if (!plan.ThreadPerStatistic) {
    return;
  }
  // An exception leaving a thread would end the program, so each thread parks its own here. After
  // all the joins, the first in statistic order is rethrown.
  std::vector<std::exception_ptr> failures(statistics.size());
  std::vector<std::thread> threads;
  threads.reserve(statistics.size());
  for (std::size_t i = 0; i < statistics.size(); ++i) {
    threads.emplace_back([&, i] {
      try {
        const std::unique_ptr<BackendStore> store = open();
        // Each thread starts at its own part of the range, off the players the others lock.
        const int start =
            static_cast<int>(i * static_cast<std::size_t>(to - from) / statistics.size());
        // Three statistics over 3000 players start at offsets 0, 1000 and 2000, and each still
        // covers the whole range.
        InBatches(*store, from, to, plan.PlayersPerTransaction, start,
                  [&](int number) { SeedScore(*store, statistics[i], number, to, now); });
      } catch (...) {
        failures[i] = std::current_exception();
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  for (const std::exception_ptr& failure : failures) {
    if (failure) {
      std::rethrow_exception(failure);
    }
  }
}

std::vector<BenchPlayer> SignInSample(BackendStore& store, const BackendConfig& config, int players,
                                      int count) {
  BackendService service(store, config, engine::SystemClock());
  std::vector<BenchPlayer> sample;
  store.InTransaction([&] {
    const auto rookie = store.StatisticDefinition("RookieScore");
    for (int i = 0; i < count; ++i) {
      // Four of ten players are numbers 0, 2, 5 and 7. The product is 64-bit so that large boards
      // do not overflow it; a `count` above `players` repeats numbers.
      const int number = static_cast<int>(static_cast<std::int64_t>(i) * players / count);
      const auto login =
          service.LoginWithAndroidDeviceID({DeviceOf(number), false, config.TitleId});
      if (!login.Ok()) {
        throw std::runtime_error("seeding: " + login.Error().GenerateErrorReport());
      }
      // Without the statistic or a score on its current version, the player starts from 0.
      const auto score = rookie
                             ? store.Score(login.Value().PlayFabId, "RookieScore", rookie->Version)
                             : std::nullopt;
      sample.push_back({login.Value().SessionTicket, score ? score->Value : 0});
    }
  });
  return sample;
}

}  // namespace torchward::bench
