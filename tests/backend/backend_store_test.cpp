// The storage contract every backend store keeps, run over each kind of store: players found
// by each of their names, uniqueness, transactions that land whole or not at all, user data,
// currencies, tickets kept only as digests and swept by expiry, and boards ordered by value,
// then by who got there first.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "backend/session_ticket_digest.h"
#include "backend_store_places.h"
#include "support/temporary_directory.h"

namespace torchward {
namespace {

using std::chrono::seconds;
using std::chrono::sys_seconds;

// Opens a store of the kind under test in a place of its own and drives it directly, without the
// service and its rules. Each parameterised test writes through the store interface and reads back
// through it, or through the place when the raw contents matter. Times are small fixed second
// counts passed in by the tests, so no clock is involved. Two further tests at the end use SQLite
// alone, for reopening a file and for files that cannot serve as a database.
class BackendStoreTest : public testing::StoreKindTest {
 protected:
  // The base class has to run first, as it creates the place. Its skip returns only from its own
  // SetUp, so without the check this would go on to use a null place.
  void SetUp() override {
    StoreKindTest::SetUp();
    if (!IsSkipped()) {
      store = place->Open();
    }
  }

  // Leaves everything but the id and creation time unset; a test fills in just the names it is
  // about.
  BackendPlayer Player(const std::string& id) {
    BackendPlayer player;
    player.PlayFabId = id;
    player.Created = sys_seconds(seconds(1000));
    return player;
  }

  // As a member of the derived class it is destroyed before the place and folder of the base, so
  // the store is closed before what it lives in goes away.
  std::unique_ptr<BackendStore> store;
};

TEST_P(BackendStoreTest, FindsAPlayerByEachOfItsNamesAndUserNamesWithoutCase) {
  BackendPlayer player = Player("A1");
  player.AndroidDeviceId = "device-1";
  player.Username = "Hero_One";
  player.Email = "hero@example.com";
  player.PasswordHash = "$argon2id$hash";
  ASSERT_TRUE(store->CreatePlayer(player));

  EXPECT_EQ(store->FindPlayer("A1")->Username, "Hero_One");
  EXPECT_EQ(store->FindPlayerByDevice("device-1")->PlayFabId, "A1");
  EXPECT_EQ(store->FindPlayerByUsername("hero_ONE")->PlayFabId, "A1");
  EXPECT_EQ(store->FindPlayerByEmail("HERO@example.com")->PasswordHash, "$argon2id$hash");
  EXPECT_FALSE(store->FindPlayer("B2"));
  // An empty device id finds nobody, so a player without a device cannot be reached by it.
  EXPECT_FALSE(store->FindPlayerByDevice(""));
  EXPECT_FALSE(store->FindPlayer("A1")->LastLoginTime);
}

TEST_P(BackendStoreTest, RefusesATakenDeviceUserNameOrDisplayNameAndKeepsManyUnset) {
  BackendPlayer first = Player("A1");
  first.AndroidDeviceId = "device-1";
  first.Username = "taken";
  ASSERT_TRUE(store->CreatePlayer(first));
  // Neither of these two has a device or user name, and both are accepted: uniqueness applies to
  // names that are set, not to empty ones.
  ASSERT_TRUE(store->CreatePlayer(Player("B2")));
  ASSERT_TRUE(store->CreatePlayer(Player("C3")));  // several players without names

  BackendPlayer sameDevice = Player("D4");
  sameDevice.AndroidDeviceId = "device-1";
  EXPECT_FALSE(store->CreatePlayer(sameDevice));
  // The refusal is reported by the return value, and no part of the player is left behind.
  EXPECT_FALSE(store->FindPlayer("D4"));

  // The name collides with taken by case alone. The password hash sent along must not be saved
  // either, which the next line checks.
  EXPECT_FALSE(store->SetCredentials("B2", "TAKEN", "", "hash"));
  EXPECT_TRUE(store->FindPlayer("B2")->PasswordHash.empty());
  ASSERT_TRUE(store->SetDisplayName("A1", "Torchbearer"));
  EXPECT_FALSE(store->SetDisplayName("B2", "torchBEARER"));
  // Repeating a player's own display name is no collision.
  EXPECT_TRUE(store->SetDisplayName("A1", "Torchbearer"));
  EXPECT_EQ(store->FindPlayer("B2")->DisplayName, "");
}

TEST_P(BackendStoreTest, ATransactionThatThrowsLeavesNothingBehind) {
  ASSERT_TRUE(store->CreatePlayer(Player("A1")));
  // Stored outside the failing transaction, so 10 is the balance that has to come back after it.
  store->SetCurrency("A1", "GM", {10, std::nullopt});
  EXPECT_THROW(store->InTransaction([&] {
    store->SetCurrency("A1", "GM", {4, std::nullopt});
    // The inner transaction ends normally, yet its write must vanish with the outer one: a nested
    // call joins the transaction around it and commits nothing by itself.
    store->InTransaction([&] { store->SetUserDatum("A1", "k", {"v", "Private", {}}); });
    throw std::runtime_error("refused");
  }),
               std::runtime_error);
  EXPECT_EQ(store->Currency("A1", "GM")->Balance, 10);
  EXPECT_TRUE(store->UserData("A1").empty());

  // Shows that the store is not stuck in the failed transaction and that a later one takes effect.
  store->InTransaction([&] { store->SetCurrency("A1", "GM", {7, sys_seconds(seconds(5))}); });
  EXPECT_EQ(store->Currency("A1", "GM")->Balance, 7);
  EXPECT_EQ(store->Currency("A1", "GM")->RechargeStarted, sys_seconds(seconds(5)));
}

TEST_P(BackendStoreTest, KeepsTextsExactlyAsGivenEvenWhenTheyLookLikeSql) {
  const std::string name = "x'); DROP TABLE players; --";
  BackendPlayer player = Player("A1");
  // The store takes such a name as it is; the rules on which characters a user name may have are
  // applied by the service.
  player.Username = name;
  ASSERT_TRUE(store->CreatePlayer(player));
  ASSERT_TRUE(store->SetDisplayName("A1", "Robert'); DELETE FROM scores;--"));
  store->SetUserDatum("A1", "k' OR '1'='1", {"\"quoted\" 'value'", "Public", {}});

  EXPECT_EQ(store->FindPlayerByUsername(name)->PlayFabId, "A1");
  EXPECT_EQ(store->FindPlayer("A1")->DisplayName, "Robert'); DELETE FROM scores;--");
  EXPECT_EQ(store->UserData("A1").at("k' OR '1'='1").Value, "\"quoted\" 'value'");
  // Were this text pasted into a query, its condition would hold for every row and find a player.
  EXPECT_FALSE(store->FindPlayerByUsername("' OR '1'='1"));
}

TEST_P(BackendStoreTest, UserDataAndTicketsReadBack) {
  ASSERT_TRUE(store->CreatePlayer(Player("A1")));
  store->SetUserDatum("A1", "UserData", {"{}", "Private", sys_seconds(seconds(9))});
  store->SetUserDatum("A1", "Other", {"1", "Public", sys_seconds(seconds(9))});
  store->RemoveUserDatum("A1", "Other");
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

TEST_P(BackendStoreTest, ATicketIsKeptAsItsDigestAndNeverAsItself) {
  ASSERT_TRUE(store->CreatePlayer(Player("A1")));
  // Eight characters and 56 more make 64, the length of the tickets the service issues.
  const std::string ticket = "5e55101d" + std::string(56, 'c');
  store->SaveTicket(ticket, {"A1", sys_seconds(seconds(50))});
  EXPECT_EQ(store->FindTicket(ticket)->PlayFabId, "A1");

  // Read while the store is still open, which is why the SQLite place looks at the write-ahead log
  // as well as the main file.
  const std::string stored = place->Everything();
  EXPECT_EQ(stored.find(ticket), std::string::npos);
  EXPECT_NE(stored.find(SessionTicketDigest(ticket)), std::string::npos)
      << "the copy examined is not where the store keeps its tickets";
  // The digest, as a copy of the store shows it, is no ticket.
  EXPECT_FALSE(store->FindTicket(SessionTicketDigest(ticket)));
}

TEST_P(BackendStoreTest, RemovingExpiredTicketsTakesTheOldestFirstUpToTheLimitAndNoLiveOne) {
  ASSERT_TRUE(store->CreatePlayer(Player("A1")));
  const sys_seconds now(seconds(1000));
  // Saved out of order; the one expiring at `now` has expired.
  const int expiries[] = {400, 100, 1000, 300, 200, 1001, 5000};
  for (const int expires : expiries) {
    store->SaveTicket("T" + std::to_string(expires), {"A1", sys_seconds(seconds(expires))});
  }
  // Lists the surviving tickets in the order of the array above, not by expiry. Lookup returns
  // expired tickets too, so what is missing from the list was really removed.
  const auto kept = [&] {
    std::vector<int> left;
    for (const int expires : expiries) {
      if (store->FindTicket("T" + std::to_string(expires))) {
        left.push_back(expires);
      }
    }
    return left;
  };

  // Five of the seven have expired. A limit of 3 takes 100, 200 and 300 and returns that count;
  // the second call takes 400 and 1000, and the third finds nothing.
  EXPECT_EQ(store->RemoveExpiredTickets(now, 3), 3);
  EXPECT_EQ(kept(), (std::vector<int>{400, 1000, 1001, 5000}));
  EXPECT_EQ(store->RemoveExpiredTickets(now, 3), 2);
  EXPECT_EQ(kept(), (std::vector<int>{1001, 5000}));
  EXPECT_EQ(store->RemoveExpiredTickets(now, 3), 0);
  EXPECT_EQ(store->FindTicket("T1001")->Expires, sys_seconds(seconds(1001)));
}

TEST_P(BackendStoreTest, BoardsOrderByValueThenByWhoReachedItFirst) {
  struct Entry {
    const char* id;
    int value;
    int reachedAt;
  };
  // Two ties, at 80 and at 50, in which the later entry of the list reached the value first, so
  // neither insertion order nor id gives the expected result.
  const Entry entries[] = {
      {"P1", 50, 10}, {"P2", 80, 30}, {"P3", 50, 5}, {"P4", 20, 1}, {"P5", 80, 20}};
  for (const Entry& entry : entries) {
    ASSERT_TRUE(store->CreatePlayer(Player(entry.id)));
    store->SetScore(entry.id, "RecordCoins", 0,
                    {entry.value, sys_seconds(seconds(entry.reachedAt))});
  }
  store->SetScore("P4", "RecordCoins", 1, {999, {}});  // another version of the board
  ASSERT_TRUE(store->SetDisplayName("P5", "Fifth"));

  const auto top = store->TopRows("RecordCoins", 0, 0, 10);
  std::vector<std::string> order;
  for (const auto& row : top) {
    order.push_back(row.PlayFabId);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"P5", "P2", "P3", "P1", "P4"}));
  EXPECT_EQ(top[0].DisplayName, "Fifth");

  // A key holds value, time and id, which together fix one place on the board. P5, P2 and P3 come
  // before this one.
  const BackendBoardKey p1{50, sys_seconds(seconds(10)), "P1"};
  EXPECT_EQ(store->CountAhead("RecordCoins", 0, p1), 3);
  // Rows ahead are returned nearest first, so the order is the reverse of the board's: P3, then
  // P2.
  const auto ahead = store->RowsAhead("RecordCoins", 0, p1, 2);
  ASSERT_EQ(ahead.size(), 2u);
  EXPECT_EQ(ahead[0].PlayFabId, "P3");
  EXPECT_EQ(ahead[1].PlayFabId, "P2");
  // Unlike the rows ahead, these begin with the key's own row. Five are asked for, but only P1 and
  // P4 are left.
  const auto from = store->RowsFrom("RecordCoins", 0, p1, 5);
  ASSERT_EQ(from.size(), 2u);
  EXPECT_EQ(from[0].PlayFabId, "P1");
  EXPECT_EQ(from[1].Value, 20);
  // Skipping four of the five rows leaves one, which also shows that the score of 999 in version 1
  // is not counted here.
  EXPECT_EQ(store->TopRows("RecordCoins", 0, 4, 10).size(), 1u);
  EXPECT_EQ(store->Score("P4", "RecordCoins", 1)->Value, 999);
  EXPECT_FALSE(store->Score("P4", "RookieScore", 0));
}

TEST_P(BackendStoreTest, StatisticDefinitionsReadBack) {
  EXPECT_FALSE(store->StatisticDefinition("WeeklyCoins"));
  // 345600 seconds are four days after Thursday, 1 January 1970, which is a Monday, the day a
  // weekly period starts.
  store->SetStatisticDefinition("WeeklyCoins", {2, sys_seconds(seconds(345600))});
  EXPECT_EQ(store->StatisticDefinition("WeeklyCoins")->Version, 2);
  EXPECT_EQ(store->StatisticDefinition("WeeklyCoins")->PeriodStart, sys_seconds(seconds(345600)));
}

// Without this the parameterised tests above would have no kinds of store to run on.
INSTANTIATE_TEST_SUITE_P(Stores, BackendStoreTest,
                         ::testing::Values(testing::kSqliteStore, testing::kPostgresStore),
                         testing::StoreKindName);

TEST(SqliteBackendStore, KeepsWhatItStoredAfterReopening) {
  testing::TemporaryDirectory folder;
  {
    // The inner block closes the first store before the same file is opened again, so the player
    // can only come from disk.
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
  // The parent folder does not exist, and SQLite creates a missing file but not a missing folder.
  EXPECT_THROW(SqliteBackendStore(folder.Path() / "missing" / "backend.sqlite"),
               std::runtime_error);
  const auto damaged = folder.Path() / "damaged.sqlite";
  // The temporary stream is closed at the end of the statement, so all 4096 bytes are written
  // before the store opens the file.
  std::ofstream(damaged, std::ios::binary) << std::string(4096, 'x');
  // Braces are needed here: with parentheses the statement would declare a variable named damaged
  // instead of opening the file.
  EXPECT_THROW(SqliteBackendStore{damaged}, std::runtime_error);
}

}  // namespace
}  // namespace torchward
