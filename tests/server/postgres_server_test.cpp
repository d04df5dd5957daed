// Two torchward-server processes sharing one PostgreSQL database, as behind a load balancer: a
// player's writes through one are read through the other, a server killed right after
// acknowledged writes has lost none of them, and both moving one player's coins at once lose
// no move.
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "support/json_member.h"
#include "support/server_process.h"
#include "support/temporary_postgres.h"

namespace torchward::testing {
namespace {

using nlohmann::json;

// Starts two server processes on one new database and talks to them over HTTP as game clients
// would. Each test signs a device in through the first server and then uses that one ticket on
// both, so accounts, tickets and balances have to come from the database and not from a process's
// memory. The tests are skipped when the server was not built or PostgreSQL is not available.
// Writes go one after another or from two threads at once, and the totals tell whether any was
// lost.
constexpr const char* kBinary = kServerBinary;

// The servers are started with this title and the login names it too, so both have to agree.
const std::string kTitle = "TWPG";

// A keep-alive connection to one server; Data() answers the data of a call that must succeed.
class Client {
 public:
  explicit Client(const std::string& url) : http_(url) {
    http_.set_keep_alive(true);
    http_.set_read_timeout(30);
  }
  json Data(const std::string& operation, const json& body, const std::string& ticket) {
    httplib::Headers headers;
    if (!ticket.empty()) {
      headers.emplace("X-Authorization", ticket);
    }
    const auto answer =
        http_.Post("/Client/" + operation, headers, body.dump(), "application/json");
    // No answer at all, such as a refused connection or a timeout, is told apart from an answer
    // with an error status; both fail the test and return a null value.
    if (!answer) {
      ADD_FAILURE() << operation << ": no answer";
      return json();
    }
    EXPECT_EQ(answer->status, 200) << operation << ": " << answer->body;
    return answer->status == 200 ? Member(Parsed(answer->body), "/data") : json();
  }

 private:
  httplib::Client http_;
};

class PostgresServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (kBinary == nullptr) {
      GTEST_SKIP() << "torchward-server is not built";
    }
    try {
      // Each test gets its own database, so players and coins of one test do not show up in
      // another.
      uri = TemporaryPostgres::Shared().CreateDatabase();
    } catch (const PostgresUnavailable& unavailable) {
      GTEST_SKIP() << unavailable.what();
    }
    // The racing clients send far more than a player would; the outbox stays in a test folder.
    const std::string config = one.File("config.json");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before a server reads it.
    std::ofstream(config) << json{
        {"RateLimits", {{"TicketRequestsPerMinute", 100000}, {"AddressRequestsPerMinute", 100000}}},
        {"Outbox",
         one.File("outbox")}}.dump();
    // Port 0 lets the system pick a free port for each server; the address actually in use comes
    // back from Start.
    arguments = {"--listen",   "127.0.0.1:0", "--title-id", kTitle,
                 "--postgres", uri,           "--config",   config};
    // The order matters to the tests: urls[0] belongs to one, the server that gets killed, and
    // urls[1] to other.
    for (ServerProcess* server : {&one, &other}) {
      urls.push_back(server->Start(kBinary, arguments));
    }
  }

  // Creates the account on first use of the device and returns its session ticket. The login
  // itself carries no ticket.
  std::string SignIn(Client& client, const std::string& device) {
    const json login = client.Data(
        "LoginWithAndroidDeviceID",
        {{"TitleId", kTitle}, {"AndroidDeviceId", device}, {"CreateAccount", true}}, "");
    return MemberAs<std::string>(login, "/SessionTicket");
  }

  std::string uri;
  std::vector<std::string> arguments;
  ServerProcess one;
  ServerProcess other;
  std::vector<std::string> urls;
};

TEST_F(PostgresServerTest, APlayersWritesThroughOneServerAreReadThroughTheOther) {
  Client first(urls[0]);
  Client second(urls[1]);
  const std::string ticket = SignIn(first, "device-1");
  ASSERT_FALSE(ticket.empty());
  first.Data("UpdateUserData", {{"Data", {{"Deck", "torch,shield"}}}}, ticket);
  first.Data("AddUserVirtualCurrency", {{"VirtualCurrency", "GM"}, {"Amount", 30}}, ticket);
  first.Data("UpdatePlayerStatistics",
             {{"Statistics", {{{"StatisticName", "RecordCoins"}, {"Value", 55}}}}}, ticket);

  // The ticket the first server issued is good on the second.
  const json data = second.Data("GetUserData", {{"Keys", {"Deck"}}}, ticket);
  EXPECT_EQ(Member(data, "/Data/Deck/Value"), "torch,shield");
  // The first write to a new player's data makes version 1.
  EXPECT_EQ(Member(data, "/DataVersion"), 1);
  EXPECT_EQ(Member(second.Data("GetUserInventory", json::object(), ticket), "/VirtualCurrency/GM"),
            30);
  const json board =
      second.Data("GetLeaderboardAroundPlayer",
                  {{"StatisticName", "RecordCoins"}, {"MaxResultsCount", 3}}, ticket);
  ASSERT_EQ(Member(board, "/Leaderboard").size(), 1u) << board.dump();
  EXPECT_EQ(Member(board, "/Leaderboard/0/StatValue"), 55);

  // And the other way round.
  second.Data("SubtractUserVirtualCurrency", {{"VirtualCurrency", "GM"}, {"Amount", 12}}, ticket);
  // 30 coins added through the first server less 12 taken through the second.
  EXPECT_EQ(Member(first.Data("GetUserInventory", json::object(), ticket), "/VirtualCurrency/GM"),
            18);
}

TEST_F(PostgresServerTest, AServerKilledAfterAcknowledgedWritesHasLostNoneOfThem) {
  Client first(urls[0]);
  const std::string ticket = SignIn(first, "device-2");
  ASSERT_FALSE(ticket.empty());
  constexpr int kWrites = 20;
  // Each call waits for its answer, so all 20 rounds are acknowledged before the kill.
  for (int write = 1; write <= kWrites; ++write) {
    first.Data("UpdateUserData", {{"Data", {{"Run", std::to_string(write)}}}}, ticket);
    first.Data("AddUserVirtualCurrency", {{"VirtualCurrency", "GM"}, {"Amount", 1}}, ticket);
  }
  // A killed process gets no chance to write out anything it still holds, so whatever is read
  // afterwards was already stored when the server answered.
  one.Kill9();

  Client second(urls[1]);
  const json data = second.Data("GetUserData", {{"Keys", {"Run"}}}, ticket);
  EXPECT_EQ(Member(data, "/Data/Run/Value"), std::to_string(kWrites));
  // The version goes up by one with each write, so 20 shows that no write in between was lost,
  // which the last value alone would not.
  EXPECT_EQ(Member(data, "/DataVersion"), kWrites);
  EXPECT_EQ(Member(second.Data("GetUserInventory", json::object(), ticket), "/VirtualCurrency/GM"),
            kWrites);

  // Started again on the same database, the killed server carries on where it stopped.
  Client restarted(
      one.Start(kBinary, {"--listen", "127.0.0.1:0", "--title-id", kTitle, "--postgres", uri}));
  // The ticket from before the kill still works, and the version goes on to 21 instead of starting
  // again at 1.
  EXPECT_EQ(Member(restarted.Data("UpdateUserData", {{"Data", {{"Run", "next"}}}}, ticket),
                   "/DataVersion"),
            kWrites + 1);
}

TEST_F(PostgresServerTest, BothServersMovingOnePlayersCoinsAtOnceLoseNoMove) {
  std::string ticket;
  {
    Client first(urls[0]);
    ticket = SignIn(first, "device-3");
  }
  ASSERT_FALSE(ticket.empty());
  constexpr int kMoves = 40;
  std::vector<std::thread> clients;
  for (const std::string& url : urls) {
    // Each thread makes its own client and so has its own connection to its own server. The
    // address is copied because the loop variable is gone once the loop moves on.
    clients.emplace_back([&, url] {
      Client client(url);
      for (int move = 0; move < kMoves; ++move) {
        client.Data("AddUserVirtualCurrency", {{"VirtualCurrency", "GM"}, {"Amount", 3}}, ticket);
        client.Data("UpdatePlayerStatistics",
                    {{"Statistics", {{{"StatisticName", "WeeklyCoins"}, {"Value", 1}}}}}, ticket);
      }
    });
  }
  for (std::thread& client : clients) {
    client.join();
  }
  Client reader(urls[1]);
  // Two servers, 40 moves each of 3 coins: 240. If one server overwrote a balance the other had
  // just changed, the sum would be lower.
  EXPECT_EQ(Member(reader.Data("GetUserInventory", json::object(), ticket), "/VirtualCurrency/GM"),
            2 * 3 * kMoves);
  const json board =
      reader.Data("GetLeaderboardAroundPlayer",
                  {{"StatisticName", "WeeklyCoins"}, {"MaxResultsCount", 1}}, ticket);
  // Each post adds 1, so the statistic must reach 80, read here through the second server alone.
  EXPECT_EQ(Member(board, "/Leaderboard/0/StatValue"), 2 * kMoves) << board.dump();
}

}  // namespace
}  // namespace torchward::testing
