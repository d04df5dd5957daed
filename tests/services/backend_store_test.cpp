// The storage contract every backend store keeps, run over each store through a factory:
// players found by each of their names, uniqueness, transactions that land whole or not at
// all, user data, currencies, and boards ordered by value, then by who got there first.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "services/postgres_backend_store.h"
#include "services/sqlite_backend_store.h"
#include "support/temporary_directory.h"
#include "support/temporary_postgres.h"

namespace torchward {
namespace {

using std::chrono::seconds;
using std::chrono::sys_seconds;

struct StoreFactory {
  std::string name;
  // Null, with the reason in `whyNot`, when the store cannot run here.
  std::function<std::unique_ptr<BackendStore>(const std::filesystem::path& folder,
                                              std::string& whyNot)>
      make;
};

void PrintTo(const StoreFactory& factory, std::ostream* out) {
  *out << factory.name;
}

class BackendStoreTest : public ::testing::TestWithParam<StoreFactory> {
 protected:
  void SetUp() override {
    std::string whyNot;
    store = GetParam().make(folder.Path(), whyNot);
    if (!store) {
      GTEST_SKIP() << whyNot;
    }
  }

  // Fills in just the id and a fixed creation time. The other fields keep their defaults, so a
  // test sets only the names it is about.
  BackendPlayer Player(const std::string& id) {
    BackendPlayer player;
    player.PlayFabId = id;
    player.Created = sys_seconds(seconds(1000));
    return player;
  }

  // The folder is declared before the store because members are destroyed in reverse: the store
  // lets go of its files before the folder goes.
  testing::TemporaryDirectory folder;
  std::unique_ptr<BackendStore> store;
};

TEST_P(BackendStoreTest, FindsAPlayerByEachOfItsNamesAndUserNamesWithoutCase) {
  BackendPlayer player = Player("A1");
  player.AndroidDeviceId = "device-1";
  player.Username = "Hero_One";
  player.Email = "hero@example.com";
  player.PasswordHash = "$argon2id$hash";
  ASSERT_TRUE(store->CreatePlayer(player));

  // The name comes back as it was written, Hero_One, although lookups ignore case: matching must
  // not change the stored text.
  EXPECT_EQ(store->FindPlayer("A1")->Username, "Hero_One");
  EXPECT_EQ(store->FindPlayerByDevice("device-1")->PlayFabId, "A1");
  EXPECT_EQ(store->FindPlayerByUsername("hero_ONE")->PlayFabId, "A1");
  EXPECT_EQ(store->FindPlayerByEmail("HERO@example.com")->PasswordHash, "$argon2id$hash");
  EXPECT_FALSE(store->FindPlayer("B2"));
  // An empty device id stands for no device, so it must not act as a key that finds someone.
  EXPECT_FALSE(store->FindPlayerByDevice(""));
  // A login time that was not set reads back as absent, not as a zero time.
  EXPECT_FALSE(store->FindPlayer("A1")->LastLoginTime);
}

TEST_P(BackendStoreTest, RefusesATakenDeviceUserNameOrDisplayNameAndKeepsManyUnset) {
  BackendPlayer first = Player("A1");
  first.AndroidDeviceId = "device-1";
  first.Username = "taken";
  ASSERT_TRUE(store->CreatePlayer(first));
  ASSERT_TRUE(store->CreatePlayer(Player("B2")));
  ASSERT_TRUE(store->CreatePlayer(Player("C3")));  // several players without names

  BackendPlayer sameDevice = Player("D4");
  sameDevice.AndroidDeviceId = "device-1";
  EXPECT_FALSE(store->CreatePlayer(sameDevice));
  // The refused creation must not leave a half-made player under the new id.
  EXPECT_FALSE(store->FindPlayer("D4"));

  // TAKEN differs from A1's name only in case. The refusal covers the whole call, so the hash
  // passed with it must not be stored either.
  EXPECT_FALSE(store->SetCredentials("B2", "TAKEN", "", "hash"));
  EXPECT_TRUE(store->FindPlayer("B2")->PasswordHash.empty());
  ASSERT_TRUE(store->SetDisplayName("A1", "Torchbearer"));
  EXPECT_FALSE(store->SetDisplayName("B2", "torchBEARER"));
  // Setting the name a player already holds is no clash with itself.
  EXPECT_TRUE(store->SetDisplayName("A1", "Torchbearer"));
  EXPECT_EQ(store->FindPlayer("B2")->DisplayName, "");
}

// The balance goes from 10 to 4 inside the transaction and must read 10 again after the throw. The
// exception also has to reach the caller unchanged in type.
TEST_P(BackendStoreTest, ATransactionThatThrowsLeavesNothingBehind) {
  ASSERT_TRUE(store->CreatePlayer(Player("A1")));
  store->SetCurrency("A1", "GM", {10, std::nullopt});
  EXPECT_THROW(store->InTransaction([&] {
    store->SetCurrency("A1", "GM", {4, std::nullopt});
    // The nested transaction ends normally before the outer one throws. Its datum must still
    // vanish, so an inner end may not commit by itself.
    store->InTransaction([&] { store->SetUserDatum("A1", "k", {"v", "Private", {}}); });
    throw std::runtime_error("refused");
  }),
               std::runtime_error);
  EXPECT_EQ(store->Currency("A1", "GM")->Balance, 10);
  EXPECT_TRUE(store->UserData("A1").empty());

  // A second transaction after the failed one shows that the rollback left the store able to
  // commit.
  store->InTransaction([&] { store->SetCurrency("A1", "GM", {7, sys_seconds(seconds(5))}); });
  EXPECT_EQ(store->Currency("A1", "GM")->Balance, 7);
  EXPECT_EQ(store->Currency("A1", "GM")->RechargeStarted, sys_seconds(seconds(5)));
}

TEST_P(BackendStoreTest, KeepsTextsExactlyAsGivenEvenWhenTheyLookLikeSql) {
  const std::string name = "x'); DROP TABLE players; --";
  BackendPlayer player = Player("A1");
  player.Username = name;
  ASSERT_TRUE(store->CreatePlayer(player));
  ASSERT_TRUE(store->SetDisplayName("A1", "Robert'); DELETE FROM scores;--"));
  store->SetUserDatum("A1", "k' OR '1'='1", {"\"quoted\" 'value'", "Public", {}});

  EXPECT_EQ(store->FindPlayerByUsername(name)->PlayFabId, "A1");
  EXPECT_EQ(store->FindPlayer("A1")->DisplayName, "Robert'); DELETE FROM scores;--");
  EXPECT_EQ(store->UserData("A1").at("k' OR '1'='1").Value, "\"quoted\" 'value'");
  // Spliced into a query as text, this would be a condition true for every row and would find A1.
  // As a bound value it matches nobody.
  EXPECT_FALSE(store->FindPlayerByUsername("' OR '1'='1"));
}

TEST_P(BackendStoreTest, UserDataAndTicketsReadBack) {
  ASSERT_TRUE(store->CreatePlayer(Player("A1")));
  store->SetUserDatum("A1", "UserData", {"{}", "Private", sys_seconds(seconds(9))});
  store->SetUserDatum("A1", "Other", {"1", "Public", sys_seconds(seconds(9))});
  store->RemoveUserDatum("A1", "Other");
  // The version is kept with the player and not with the data, which is why it is read through
  // FindPlayer below.
  store->SetDataVersion("A1", 3);
  const auto data = store->UserData("A1");
  ASSERT_EQ(data.size(), 1u);
  EXPECT_EQ(data.at("UserData").LastUpdated, sys_seconds(seconds(9)));
  EXPECT_EQ(store->FindPlayer("A1")->DataVersion, 3u);

  store->SaveTicket("T", {"A1", sys_seconds(seconds(50))});
  EXPECT_EQ(store->FindTicket("T")->PlayFabId, "A1");
  EXPECT_EQ(store->FindTicket("T")->Expires, sys_seconds(seconds(50)));
  EXPECT_FALSE(store->FindTicket("U"));
}

TEST_P(BackendStoreTest, BoardsOrderByValueThenByWhoReachedItFirst) {
  struct Entry {
    const char* id;
    int value;
    int reachedAt;
  };
  // The rows are out of order on purpose. The 80s lead, P5 (at 20) before P2 (at 30). Then come
  // the 50s, P3 (at 5) before P1 (at 10). P4 was earliest of all but has the lowest value, so it
  // is last.
  const Entry entries[] = {
      {"P1", 50, 10}, {"P2", 80, 30}, {"P3", 50, 5}, {"P4", 20, 1}, {"P5", 80, 20}};
  for (const Entry& entry : entries) {
    ASSERT_TRUE(store->CreatePlayer(Player(entry.id)));
    store->SetScore(entry.id, "RecordCoins", 0,
                    {entry.value, sys_seconds(seconds(entry.reachedAt))});
  }
  // If versions were mixed, this 999 would lift P4 to the top of version 0.
  store->SetScore("P4", "RecordCoins", 1, {999, {}});  // another version of the board
  ASSERT_TRUE(store->SetDisplayName("P5", "Fifth"));

  const auto top = store->TopRows("RecordCoins", 0, 0, 10);
  std::vector<std::string> order;
  for (const auto& row : top) {
    order.push_back(row.PlayFabId);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"P5", "P2", "P3", "P1", "P4"}));
  EXPECT_EQ(top[0].DisplayName, "Fifth");

  // A board key holds value, time and id, the full sort order, so a position can be named without
  // an offset. Ahead of P1 are P5, P2 and P3, which makes 3; P1 does not count itself.
  const BackendBoardKey p1{50, sys_seconds(seconds(10)), "P1"};
  EXPECT_EQ(store->CountAhead("RecordCoins", 0, p1), 3);
  // Rows ahead come nearest first, walking up from the key. With a limit of 2 that gives P3, then
  // P2, and leaves out P5.
  const auto ahead = store->RowsAhead("RecordCoins", 0, p1, 2);
  ASSERT_EQ(ahead.size(), 2u);
  EXPECT_EQ(ahead[0].PlayFabId, "P3");
  EXPECT_EQ(ahead[1].PlayFabId, "P2");
  // Rows from a key include the key's own row and go down: P1, then P4 with 20. The board ends
  // there, so five asked for gives two.
  const auto from = store->RowsFrom("RecordCoins", 0, p1, 5);
  ASSERT_EQ(from.size(), 2u);
  EXPECT_EQ(from[0].PlayFabId, "P1");
  EXPECT_EQ(from[1].Value, 20);
  // Skipping four of the five rows leaves one, even with a limit of 10.
  EXPECT_EQ(store->TopRows("RecordCoins", 0, 4, 10).size(), 1u);
  EXPECT_EQ(store->Score("P4", "RecordCoins", 1)->Value, 999);
  EXPECT_FALSE(store->Score("P4", "RookieScore", 0));
}

TEST_P(BackendStoreTest, StatisticDefinitionsReadBack) {
  // An unknown statistic is absent, not a definition with default values.
  EXPECT_FALSE(store->StatisticDefinition("WeeklyCoins"));
  store->SetStatisticDefinition("WeeklyCoins", {2, sys_seconds(seconds(345600))});
  EXPECT_EQ(store->StatisticDefinition("WeeklyCoins")->Version, 2);
  EXPECT_EQ(store->StatisticDefinition("WeeklyCoins")->PeriodStart, sys_seconds(seconds(345600)));
}

const StoreFactory kSqlite{
    "Sqlite", [](const std::filesystem::path& folder, std::string&) {
      return std::unique_ptr<BackendStore>(new SqliteBackendStore(folder / "backend.sqlite"));
    }};

// A fresh database on the server the test program shares.
const StoreFactory kPostgres{"Postgres", [](const std::filesystem::path&, std::string& whyNot) {
                               try {
                                 return std::unique_ptr<BackendStore>(new PostgresBackendStore(
                                     testing::TemporaryPostgres::Shared().CreateDatabase()));
                               } catch (const testing::PostgresUnavailable& unavailable) {
                                 whyNot = unavailable.what();
                                 return std::unique_ptr<BackendStore>();
                               }
                             }};

INSTANTIATE_TEST_SUITE_P(Stores, BackendStoreTest, ::testing::Values(kSqlite, kPostgres),
                         [](const auto& param) { return param.param.name; });

TEST(SqliteBackendStore, KeepsWhatItStoredAfterReopening) {
  testing::TemporaryDirectory folder;
  {
    // The inner scope destroys the first store before the second opens the same file, so the
    // player can only come from disk.
    SqliteBackendStore store(folder.Path() / "backend.sqlite");
    BackendPlayer player;
    player.PlayFabId = "A1";
    ASSERT_TRUE(store.CreatePlayer(player));
  }
  SqliteBackendStore reopened(folder.Path() / "backend.sqlite");
  EXPECT_TRUE(reopened.FindPlayer("A1"));
}

TEST(SqliteBackendStore, AFileThatCannotBeOpenedOrIsNoDatabaseThrows) {
  testing::TemporaryDirectory folder;
  // The parent folder does not exist, and the store is expected to throw instead of creating it.
  EXPECT_THROW(SqliteBackendStore(folder.Path() / "missing" / "backend.sqlite"),
               std::runtime_error);
  const auto damaged = folder.Path() / "damaged.sqlite";
  // The temporary stream closes at the end of this statement, so all 4096 bytes are written before
  // the store opens the file.
  std::ofstream(damaged, std::ios::binary) << std::string(4096, 'x');
  // SQLite can open such a file without complaint until it first reads it, so the constructor must
  // get that far. The braces matter: with parentheses this statement would declare a variable
  // named damaged.
  EXPECT_THROW(SqliteBackendStore{damaged}, std::runtime_error);
}

}  // namespace
}  // namespace torchward
