// The server's handler over several PostgreSQL services at once, as torchward-server runs it:
// many threads moving one player's coins and summing one statistic lose no change; and the pool
// never lends one service to two borrowers at once.
#include "server/backend_service_pool.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <atomic>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "backend/backend_service.h"
#include "backend/postgres/postgres_backend_store.h"
#include "backend/postgres_fixture.h"
#include "backend/sqlite_backend_store.h"
#include "server/server_request_handler.h"
#include "server/server_test_fixture.h"
#include "support/temporary_directory.h"

namespace torchward::testing {
namespace {

using nlohmann::json;

// Checks the pool in two ways: through the request handler with PostgreSQL behind it, where lost
// updates would show in the totals, and directly, where flags and counters watch each loan. In the
// first test eight threads share four services, so threads have to wait for each other and
// different services change the same player at once. The second test makes no calls on its
// services; it only borrows them and gives them back.
constexpr const char* kPoolTitle = "TWPOOL";

// Four services, each with its own store on the same database, behind one pool and one handler.
// The pool gets plain pointers, so the services have to live longer than it does.
class PostgresPoolTest : public PostgresTest {
 protected:
  static constexpr int kServices = 4;

  void SetUp() override {
    PostgresTest::SetUp();
    // A skip in the base class only leaves the base class's SetUp, so without this check the code
    // below would go on without a database.
    if (IsSkipped()) {
      return;
    }
    BackendConfig config = BackendConfig::Default(kPoolTitle);
    // The lowest cost for password hashing keeps the tests quick.
    config.PasswordOpsLimit = crypto_pwhash_OPSLIMIT_MIN;
    config.PasswordMemLimit = crypto_pwhash_MEMLIMIT_MIN;
    config.Outbox = folder.Path() / "outbox";
    config.Currencies["GM"] = {};
    // Summing makes each post count: a lost one lowers the total, which a highest or last value
    // could hide.
    config.Statistics["Coins"] = {StatisticAggregation::kSum, StatisticReset::kNever};
    std::vector<BackendService*> lent;
    for (int i = 0; i < kServices; ++i) {
      stores.push_back(std::make_unique<PostgresBackendStore>(uri));
      services.push_back(std::make_unique<BackendService>(*stores.back(), config, clock));
      lent.push_back(services.back().get());
    }
    pool = std::make_unique<BackendServicePool>(std::move(lent));
    ServerLimits limits;
    // The threads send 400 calls with one ticket from one address, which a normal limit per minute
    // might refuse.
    limits.TicketRequestsPerMinute = 100000;
    limits.AddressRequestsPerMinute = 100000;
    handler = std::make_unique<ServerRequestHandler>(*pool, limits);
  }

  // Sends one call through the handler and returns its data. Any status but 200 fails the test and
  // gives a null value, so a thread carries on with its other calls.
  json Data(const std::string& operation, const json& body, const std::string& ticket = "") {
    ServerRequest request;
    request.Operation = operation;
    request.Headers = {{"Content-Type", "application/json"}};
    if (!ticket.empty()) {
      request.Headers.emplace_back("X-Authorization", ticket);
    }
    request.Body = body.dump();
    request.PeerAddress = "127.0.0.1";
    const ServerResponse answer = handler->Handle(request);
    EXPECT_EQ(answer.Status, 200) << operation << ": " << answer.Body;
    return answer.Status == 200 ? Member(Parsed(answer.Body), "/data") : json();
  }

  TemporaryDirectory folder;
  FixedClock clock;
  // Members are destroyed from the last to the first: the handler, then the pool, the services and
  // at last the stores they use.
  std::vector<std::unique_ptr<PostgresBackendStore>> stores;
  std::vector<std::unique_ptr<BackendService>> services;
  std::unique_ptr<BackendServicePool> pool;
  std::unique_ptr<ServerRequestHandler> handler;
};

TEST_F(PostgresPoolTest, ManyThreadsOnSeveralServicesLoseNoCoinAndNoPoint) {
  const json login =
      Data("LoginWithAndroidDeviceID",
           {{"TitleId", kPoolTitle}, {"AndroidDeviceId", "pool-device"}, {"CreateAccount", true}});
  const std::string ticket = MemberAs<std::string>(login, "/SessionTicket");
  ASSERT_FALSE(ticket.empty());

  constexpr int kThreads = 8;
  constexpr int kCalls = 50;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The thread number is captured by value because the loop goes on changing its own t while the
    // threads run.
    threads.emplace_back([&, t] {
      for (int i = 0; i < kCalls; ++i) {
        // Half the threads move coins, the others post scores, each with its own amount.
        if (t % 2 == 0) {
          Data("AddUserVirtualCurrency", {{"VirtualCurrency", "GM"}, {"Amount", t + 1}}, ticket);
        } else {
          Data("UpdatePlayerStatistics",
               {{"Statistics", json::array({{{"StatisticName", "Coins"}, {"Value", t + 1}}})}},
               ticket);
        }
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }

  // Even threads add 1, 3, 5 and 7 coins, 50 times each: 800. Odd threads post 2, 4, 6 and 8:
  // 1000. Different amounts per thread make it easier to tell from a wrong total whose change was
  // lost.
  int coins = 0;
  int points = 0;
  for (int t = 0; t < kThreads; ++t) {
    (t % 2 == 0 ? coins : points) += kCalls * (t + 1);
  }
  const json inventory = Data("GetUserInventory", json::object(), ticket);
  EXPECT_EQ(Member(inventory, "/VirtualCurrency/GM"), coins);
  const json board = Data("GetLeaderboardAroundPlayer",
                          {{"StatisticName", "Coins"}, {"MaxResultsCount", 1}}, ticket);
  ASSERT_EQ(Member(board, "/Leaderboard").size(), 1u) << board.dump();
  EXPECT_EQ(Member(board, "/Leaderboard/0/StatValue"), points);
}

TEST(BackendServicePool, LendsEachServiceToOneBorrowerAtATimeAndWaitsWhileAllAreOut) {
  TemporaryDirectory folder;
  FixedClock clock;
  SqliteBackendStore firstStore(folder.Path() / "first.sqlite");
  SqliteBackendStore secondStore(folder.Path() / "second.sqlite");
  BackendService first(firstStore, BackendConfig::Default(kPoolTitle), clock);
  BackendService second(secondStore, BackendConfig::Default(kPoolTitle), clock);
  BackendServicePool pool({&first, &second});
  ASSERT_EQ(pool.Size(), 2u);

  constexpr int kThreads = 6;
  constexpr int kBorrows = 300;
  std::atomic<int> out{0};
  std::atomic<int> mostOut{0};
  std::atomic<int> lentTwice{0};
  // One flag for each service, set while a thread has it on loan.
  std::atomic<bool> held[2] = {false, false};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kBorrows; ++i) {
        // The lease lasts until the end of this round of the loop, so the flag and the counter
        // below are reset before the service goes back. The other way round, the next borrower
        // could find the flag still set.
        const BackendServicePool::Lease lease = pool.Borrow();
        std::atomic<bool>& mine = held[&*lease == &first ? 0 : 1];
        // The exchange sets the flag and tells its old value in one step; if it was already set,
        // another thread holds the same service.
        if (mine.exchange(true)) {
          ++lentTwice;
        }
        const int now = ++out;
        int seen = mostOut.load();
        // Raises the maximum without a lock. When another thread changed it first, the failed
        // exchange loads the new value into seen, and the loop ends once that is at least as high.
        while (now > seen && !mostOut.compare_exchange_weak(seen, now)) {
        }
        // Gives other threads a chance to run while this one holds its service, so loans overlap
        // more often.
        std::this_thread::yield();
        --out;
        mine = false;
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  EXPECT_EQ(lentTwice.load(), 0);
  EXPECT_LE(mostOut.load(), 2);
  // A pool without services could never lend one, and a null service would only fail at a
  // borrower; both are refused at construction.
  EXPECT_THROW(BackendServicePool(std::vector<BackendService*>{}), std::invalid_argument);
  EXPECT_THROW(BackendServicePool({&first, nullptr}), std::invalid_argument);
}

}  // namespace
}  // namespace torchward::testing
