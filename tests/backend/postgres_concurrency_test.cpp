// Two servers on one PostgreSQL database, each with its own connection and thread: moving one
// player's currency and statistic at the same moment many times loses no update, creating the
// same new account at once gives both the same player, players posting to one board from both
// keep every rank exact, sign-ins on both sweep the expired tickets between them, and two
// transactions that deadlock both land in the end.
#include <gtest/gtest.h>
#include <sodium.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "backend/backend_service.h"
#include "backend/postgres/postgres_backend_store.h"
#include "postgres_fixture.h"
#include "support/temporary_directory.h"

namespace torchward {
namespace {

using namespace std::chrono_literals;
using std::chrono::sys_seconds;

// Stands still at midnight on 6 May 2026 with no offset from UTC, so both servers read one moment
// however long a test runs, and an expiry can be set a known distance from it.
class FixedClock final : public engine::Clock {
 public:
  sys_seconds Now() const override {
    return std::chrono::sys_days(std::chrono::year(2026) / 5 / 6);
  }
  std::chrono::seconds UtcOffset(sys_seconds /*moment*/) const override { return {}; }
};

// One server: its own store (its own connection) and its own service.
struct Server {
  Server(const std::string& uri, const std::filesystem::path& outbox, const engine::Clock& clock)
      : store(uri), service(store, Config(outbox), clock) {}

  static BackendConfig Config(const std::filesystem::path& outbox) {
    BackendConfig config = BackendConfig::Default("T1TLE");
    // The lowest costs libsodium accepts for password hashing, which keep the hashing quick here.
    config.PasswordOpsLimit = crypto_pwhash_OPSLIMIT_MIN;
    config.PasswordMemLimit = crypto_pwhash_MEMLIMIT_MIN;
    config.Outbox = outbox;
    return config;
  }

  // Declared before the service because members are built in this order and destroyed in reverse:
  // the constructor hands the service a store that must already exist.
  PostgresBackendStore store;
  BackendService service;
};

class PostgresConcurrencyTest : public testing::PostgresTest {
 protected:
  void SetUp() override {
    testing::PostgresTest::SetUp();
    // A skip in the base SetUp returns from that function alone, so this one still runs on;
    // without the check it would open stores although no database was created.
    if (!IsSkipped()) {
      first = std::make_unique<Server>(uri, folder.Path() / "outbox", clock);
      second = std::make_unique<Server>(uri, folder.Path() / "outbox", clock);
    }
  }

  // Runs `work(server, index)` on both servers at once, each on a thread of its own, starting
  // together.
  void OnBoth(const std::function<void(Server&, int)>& work) {
    // Counts arrivals: neither thread leaves the loop below until both have added one, so thread
    // start-up time does not let one server finish before the other begins.
    std::atomic<int> ready{0};
    const auto run = [&](Server& server, int index) {
      ++ready;
      while (ready < 2) {
        std::this_thread::yield();
      }
      work(server, index);
    };
    // `work` must not let an exception out: on this new thread it would end the program, and so
    // would one from the call below, by destroying a thread not yet joined. After the join, the
    // caller can read what both wrote without a lock.
    std::thread other(run, std::ref(*second), 1);
    run(*first, 0);
    other.join();
  }

  // The folder and the clock come before the servers, so they outlive them when the fixture is
  // torn down.
  testing::TemporaryDirectory folder;
  FixedClock clock;
  std::unique_ptr<Server> first;
  std::unique_ptr<Server> second;
};

TEST_F(PostgresConcurrencyTest, OnePlayersCurrencyAndStatisticMovedFromBothServersLoseNothing) {
  const auto login = first->service.LoginWithAndroidDeviceID({"device-1", true, "T1TLE"});
  ASSERT_TRUE(login.Ok());
  // The same device signs in through the other server, so the two tickets stand for one player and
  // the moves below meet on the same rows.
  const auto again = second->service.LoginWithAndroidDeviceID({"device-1", false, "T1TLE"});
  ASSERT_TRUE(again.Ok());
  const std::string tickets[] = {login.Value().SessionTicket, again.Value().SessionTicket};

  constexpr int kMoves = 150;
  // Both threads append to one vector, hence the lock; the tests that give each server its own
  // slot need none.
  std::mutex failuresGuard;
  std::vector<std::string> failures;
  // The currency row does not exist yet: both servers' first moves race to make it.
  OnBoth([&](Server& server, int index) {
    for (int move = 0; move < kMoves; ++move) {
      const auto added = server.service.AddUserVirtualCurrency(tickets[index], {"GM", 2});
      const auto posted =
          server.service.UpdatePlayerStatistics(tickets[index], {{{"WeeklyCoins", 1}}});
      for (const bool ok : {added.Ok(), posted.Ok()}) {
        if (!ok) {
          const std::lock_guard lock(failuresGuard);
          failures.push_back("a move failed on server " + std::to_string(index));
        }
      }
    }
  });
  EXPECT_EQ(failures, std::vector<std::string>{});

  const auto inventory = first->service.GetUserInventory(tickets[0], {});
  ASSERT_TRUE(inventory.Ok());
  // 2 servers times 2 GM times 150 moves is 600; an update overwritten by the other server would
  // leave less. The statistic goes up by 1 a move, so it must reach 300.
  EXPECT_EQ(inventory.Value().VirtualCurrency.at("GM"), 2 * 2 * kMoves);
  const auto board = second->service.GetLeaderboard(tickets[1], {"WeeklyCoins", 0, 10});
  ASSERT_TRUE(board.Ok());
  ASSERT_EQ(board.Value().Leaderboard.size(), 1u);
  EXPECT_EQ(board.Value().Leaderboard[0].StatValue, 2 * kMoves);
}

TEST_F(PostgresConcurrencyTest, ANewDeviceSigningInOnBothServersAtOnceIsOnePlayer) {
  // Each device name is new, so every round is a fresh race to create an account.
  for (int device = 0; device < 20; ++device) {
    std::string ids[2];
    std::string errors[2];
    OnBoth([&](Server& server, int index) {
      const auto login = server.service.LoginWithAndroidDeviceID(
          {"device-" + std::to_string(device), true, "T1TLE"});
      if (login.Ok()) {
        ids[index] = login.Value().PlayFabId;
      } else {
        errors[index] = login.Error().GenerateErrorReport();
      }
    });
    // Checked before the ids: had both sign-ins failed, both ids would be empty and would compare
    // equal.
    ASSERT_EQ(errors[0] + errors[1], "") << "device " << device;
    ASSERT_EQ(ids[0], ids[1]) << "device " << device;
  }
}

TEST_F(PostgresConcurrencyTest, PlayersPostingToOneBoardFromBothServersKeepEveryRankExact) {
  struct Entry {
    std::int32_t value = 0;
    std::int64_t reachedAt = 0;
  };
  std::map<std::string, Entry> boards[2];
  OnBoth([&](Server& server, int index) {
    std::mt19937 random(static_cast<unsigned>(index + 1));
    for (int post = 0; post < 300; ++post) {
      // The server's index is part of the id, so no player is posted by both. That makes each
      // map's last entry the expected final row, and merging the two maps drops nothing.
      const std::string id = "S" + std::to_string(index) + "-" + std::to_string(random() % 30);
      // Values run from -20000 to 29000 in steps of 1000, so ties are common. Both servers count
      // `post` from 0, so the times can tie too, leaving the id to decide.
      const Entry entry{static_cast<std::int32_t>(random() % 50) * 1000 - 20000, post};
      server.store.SetScore(id, "RecordCoins", 0,
                            {entry.value, sys_seconds(std::chrono::seconds(entry.reachedAt))});
      boards[index][id] = entry;
    }
  });
  std::map<std::string, Entry> board = boards[0];
  board.insert(boards[1].begin(), boards[1].end());
  for (const auto& [player, mine] : board) {
    // Negating the value puts higher scores first, then the earlier time, then the smaller id:
    // 5000 at time 7 comes before 5000 at 9, and both before 4000 at 1. Widening to 64 bits first
    // keeps the negation from overflowing.
    const auto key = std::make_tuple(-std::int64_t{mine.value}, mine.reachedAt, player);
    const auto byHand = std::count_if(board.begin(), board.end(), [&](const auto& row) {
      return std::make_tuple(-std::int64_t{row.second.value}, row.second.reachedAt, row.first) <
             key;
    });
    ASSERT_EQ(first->store.CountAhead(
                  "RecordCoins", 0,
                  {mine.value, sys_seconds(std::chrono::seconds(mine.reachedAt)), player}),
              byHand)
        << player;
  }
}

TEST_F(PostgresConcurrencyTest, SignInsOnBothServersAtOnceSweepTheExpiredTicketsBetweenThem) {
  constexpr int kExpired = 200;
  for (int old = 0; old < kExpired; ++old) {
    // Expiries lie 1 to 200 seconds before the fixed clock, so every one of these tickets is
    // already out of date.
    first->store.SaveTicket("old-" + std::to_string(old),
                            {"P", clock.Now() - std::chrono::seconds(1 + old)});
  }
  std::vector<std::string> tickets[2];
  std::string errors[2];
  // Each sign-in sweeps a few; twenty of them are more than enough for all.
  OnBoth([&](Server& server, int index) {
    for (int device = 0; device < 10; ++device) {
      const auto login = server.service.LoginWithAndroidDeviceID(
          {std::to_string(index) + "-" + std::to_string(device), true, "T1TLE"});
      if (login.Ok()) {
        tickets[index].push_back(login.Value().SessionTicket);
      } else {
        errors[index] += login.Error().GenerateErrorReport();
      }
    }
  });
  ASSERT_EQ(errors[0] + errors[1], "");
  int left = 0;
  for (int old = 0; old < kExpired; ++old) {
    // Asks the store rather than the service, so a ticket counts as left while the store still
    // finds it.
    left += first->store.FindTicket("old-" + std::to_string(old)) ? 1 : 0;
  }
  EXPECT_EQ(left, 0);
  for (const auto& issued : tickets) {
    for (const std::string& ticket : issued) {
      // The sweep must spare live tickets: those issued by either server are all tried on the
      // second.
      EXPECT_TRUE(second->service.GetUserInventory(ticket, {}).Ok());
    }
  }
}

TEST_F(PostgresConcurrencyTest, TwoTransactionsThatDeadlockAreRunAgainAndBothLand) {
  // Each takes one player and then wants the other's: PostgreSQL aborts one, which runs again.
  const std::string players[2][2] = {{"X", "Y"}, {"Y", "X"}};
  std::atomic<int> holding{0};
  std::atomic<int> attempts{0};
  // Reads, then writes back one more, with a missing balance counting as 0; the sum is right only
  // if no other transaction writes between the two steps.
  const auto addOne = [](BackendStore& store, const std::string& player) {
    const auto held = store.Currency(player, "GM");
    store.SetCurrency(player, "GM", {(held ? held->Balance : 0) + 1, std::nullopt});
  };
  std::string failures[2];
  OnBoth([&](Server& server, int index) {
    // Lives outside the transaction body, so a second run finds it set and does not wait again.
    bool waited = false;
    try {
      server.store.InTransaction([&] {
        // A plain counter, not undone by a rollback, so it includes the aborted run.
        ++attempts;
        addOne(server.store, players[index][0]);
        if (!waited) {  // only the first attempt meets the other in the middle
          waited = true;
          // Neither server asks for its second player until both have written their first: one has
          // X and wants Y, the other has Y and wants X.
          ++holding;
          while (holding < 2) {
            std::this_thread::yield();
          }
        }
        addOne(server.store, players[index][1]);
      });
    } catch (const std::exception& error) {
      failures[index] = error.what();
    }
  });
  EXPECT_EQ(failures[0] + failures[1], "");
  // Two transactions that each ran once would make exactly 2.
  EXPECT_GT(attempts, 2) << "one of them ran again";
  // One from each server: 1 would mean a lost transaction, 3 that an aborted run's change stayed.
  EXPECT_EQ(first->store.Currency("X", "GM")->Balance, 2);
  EXPECT_EQ(first->store.Currency("Y", "GM")->Balance, 2);
}

}  // namespace
}  // namespace torchward
