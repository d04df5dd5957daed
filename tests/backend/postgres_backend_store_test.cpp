// What the PostgreSQL store adds to the shared store contract: a lost connection is an error
// for the call that met it and mends itself on the next, with nothing of a cut transaction
// landing; servers opening one database together make its tables once; a database from a
// newer build, an unreachable server and texts PostgreSQL cannot hold are refused.
#include "backend/postgres/postgres_backend_store.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "backend/postgres/postgres_schema.h"
#include "postgres_fixture.h"

namespace torchward {
namespace {

using std::chrono::seconds;
using std::chrono::sys_seconds;

class PostgresBackendStoreTest : public testing::PostgresTest {
 protected:
  // Ends every other connection to the test's database, waiting until they are gone.
  void CutConnections() {
    Query(
        "SELECT pg_terminate_backend(pid, 10000)::text FROM pg_stat_activity WHERE datname = "
        "current_database() AND pid <> pg_backend_pid()");
  }

  static BackendPlayer Player(const std::string& id) {
    BackendPlayer player;
    player.PlayFabId = id;
    player.Created = sys_seconds(seconds(1000));
    return player;
  }
};

TEST_F(PostgresBackendStoreTest, ALostConnectionFailsOneCallAndTheNextConnectsAgain) {
  PostgresBackendStore store(uri);
  ASSERT_TRUE(store.CreatePlayer(Player("A1")));
  store.SetCurrency("A1", "GM", {10, std::nullopt});

  CutConnections();
  EXPECT_THROW(store.FindPlayer("A1"), std::runtime_error);
  EXPECT_EQ(store.Currency("A1", "GM")->Balance, 10);

  // Cut in the middle of a transaction: what ran before is rolled back, and what comes after
  // does not quietly run on a new connection outside the transaction.
  EXPECT_THROW(store.InTransaction([&] {
    store.SetCurrency("A1", "GM", {4, std::nullopt});
    CutConnections();
    try {
      store.SetUserDatum("A1", "k", {"v", "Private", {}});
    } catch (const std::runtime_error&) {
    }
    store.SetDataVersion("A1", 9);
  }),
               std::runtime_error);
  EXPECT_EQ(store.Currency("A1", "GM")->Balance, 10);
  EXPECT_TRUE(store.UserData("A1").empty());
  EXPECT_EQ(store.FindPlayer("A1")->DataVersion, 0u);
}

TEST_F(PostgresBackendStoreTest, ServersOpeningOneNewDatabaseTogetherMakeItsTablesOnce) {
  constexpr int kServers = 8;
  std::vector<std::string> failures(kServers);
  std::vector<std::thread> servers;
  for (int index = 0; index < kServers; ++index) {
    servers.emplace_back([&, index] {
      try {
        PostgresBackendStore store(uri);
        store.SetScore("P" + std::to_string(index), "RookieScore", 0, {index, {}});
      } catch (const std::exception& error) {
        failures[index] = error.what();
      }
    });
  }
  for (std::thread& opening : servers) {
    opening.join();
  }
  EXPECT_EQ(failures, std::vector<std::string>(kServers));
  EXPECT_EQ(Query("SELECT version::text FROM torchward_schema"),
            std::vector<std::string>{std::to_string(kPostgresSchemaVersion)});
  PostgresBackendStore store(uri);
  EXPECT_EQ(store.CountAhead("RookieScore", 0, {0, sys_seconds(seconds(0)), "P0"}), kServers - 1);
}

TEST_F(PostgresBackendStoreTest, KeepsWhatItStoredForTheNextStoreToOpenIt) {
  {
    PostgresBackendStore store(uri);
    ASSERT_TRUE(store.CreatePlayer(Player("A1")));
    store.SetScore("A1", "RecordCoins", 0, {40, sys_seconds(seconds(3))});
  }
  PostgresBackendStore reopened(uri);
  EXPECT_TRUE(reopened.FindPlayer("A1"));
  EXPECT_EQ(reopened.TopRows("RecordCoins", 0, 0, 5).at(0).Value, 40);
}

TEST_F(PostgresBackendStoreTest, ADatabaseFromANewerBuildIsRefused) {
  { PostgresBackendStore store(uri); }
  Query("UPDATE torchward_schema SET version = 99 RETURNING version::text");
  EXPECT_THROW(PostgresBackendStore{uri}, std::runtime_error);
}

TEST_F(PostgresBackendStoreTest, AnUnreachableServerThrowsWithoutShowingThePassword) {
  try {
    PostgresBackendStore store("postgresql://torchward:s3cret-word@/backend?host=" +
                               postgres->Sockets().string() + "/missing&port=1");
    FAIL() << "a store opened on no server";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()).find("s3cret-word"), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("connect"), std::string::npos) << error.what();
  }
}

TEST_F(PostgresBackendStoreTest, TextsPostgresqlCannotHoldAreRefusedRatherThanCut) {
  PostgresBackendStore store(uri);
  ASSERT_TRUE(store.CreatePlayer(Player("A1")));
  const std::string texts[] = {std::string("before\0after", 12), "bad \xff\xfe UTF-8"};
  for (const std::string& text : texts) {
    EXPECT_THROW(store.SetUserDatum("A1", "k", {text, "Private", {}}), std::runtime_error);
    EXPECT_THROW(store.SetUserDatum("A1", text, {"v", "Private", {}}), std::runtime_error);
  }
  EXPECT_TRUE(store.UserData("A1").empty());
}

}  // namespace
}  // namespace torchward
