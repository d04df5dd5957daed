// The backend's rules as a caller meets them: accounts by device and by password, tickets
// bound to their player and their lifetime, user data versions, currencies that may go below zero
// and the daily refill, statistics by aggregation with the weekly reset, boards around a
// player, unique display names, recovery mail, and the validation codes.
#include "backend/backend_service.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <filesystem>
#include <memory>
#include <string>

#include "backend/backend_errors.h"
#include "backend/sqlite_backend_store.h"
#include "engine/atomic_file.h"
#include "support/temporary_directory.h"

namespace torchward {
namespace {

using namespace std::chrono_literals;
using std::chrono::sys_days;
using std::chrono::sys_seconds;

// Runs the tests against a real BackendService over a SQLite file in a temporary folder, with time
// supplied by a clock that stands still until a test moves it. The usual path is a device sign-in,
// which yields a session ticket, then calls made with that ticket, whose outcomes are compared as
// values or as error codes. Some tests also look into the store directly to see what was kept. A
// test that moves time past a day has to sign in again, since a ticket lasts 24 hours. The
// replaced clock is what lets expiry, refill and reset be checked to the second.
class TestClock final : public engine::Clock {
 public:
  // Hands back the public field, so a test changes the time the service sees by assigning to it.
  sys_seconds Now() const override { return now; }
  // With a zero offset local time equals UTC, so the time zone of the machine running the tests
  // cannot shift an expected moment.
  std::chrono::seconds UtcOffset(sys_seconds /*moment*/) const override { return {}; }
  // A Wednesday.
  sys_seconds now = sys_days(std::chrono::year(2026) / 5 / 6) + 12h;
};

// Builds the settings the tests count on: exactly two title data entries, one of them with an
// empty value, and an outbox below the test's own folder.
BackendConfig TestConfig(const std::filesystem::path& outbox) {
  BackendConfig config = BackendConfig::Default("T1TLE");
  config.TitleData = {{"VersionAnd", "1.0"}, {"Problem", ""}};
  // The smallest cost libsodium accepts for password hashing keeps the tests that register and
  // sign in by password quick. The limits change the time and memory spent, not which password
  // matches.
  config.PasswordOpsLimit = crypto_pwhash_OPSLIMIT_MIN;
  config.PasswordMemLimit = crypto_pwhash_MEMLIMIT_MIN;
  config.Outbox = outbox;
  return config;
}

class BackendServiceTest : public ::testing::Test {
 protected:
  // The service is given the store and the clock that the fixture also holds, so a test can look
  // behind the service's back at the same data and move the same time.
  BackendServiceTest()
      : store(folder.Path() / "backend.sqlite"),
        service(store, TestConfig(folder.Path() / "outbox"), clock) {}

  // Signs in with the create flag set, so the first call for a device makes its account and later
  // calls find it. It uses EXPECT because the fatal ASSERT macros return without a value and so do
  // not compile in a function that returns one.
  LoginResult Device(const std::string& device) {
    const auto login = service.LoginWithAndroidDeviceID({device, true, "T1TLE"});
    EXPECT_TRUE(login.Ok()) << login.Error().GenerateErrorReport();
    return login.Value();
  }
  // Each call is a new sign-in with a new ticket, so a test that needs several calls under one
  // ticket keeps the string.
  std::string Ticket(const std::string& device) { return Device(device).SessionTicket; }
  // Sends one statistic in a request of its own. A failed ASSERT here leaves this helper but not
  // the test that called it, which runs on with the failure recorded.
  void Post(const std::string& ticket, const std::string& name, int value) {
    const auto posted = service.UpdatePlayerStatistics(ticket, {{{name, value}}});
    ASSERT_TRUE(posted.Ok()) << posted.Error().GenerateErrorReport();
  }
  // Folds any call's outcome into one number, with 0 for success, so that calls with different
  // result types can be compared in the same way. It is a template because each kind of call
  // returns its own outcome type.
  template <class Outcome>
  static int Code(const Outcome& outcome) {
    return outcome.Ok() ? 0 : outcome.Error().ErrorCode;
  }

  // Members are built in this order and destroyed in reverse: the folder must exist before the
  // store opens its file there, and the store and clock before the service that uses them.
  // Reordering them would break the constructor above.
  testing::TemporaryDirectory folder;
  TestClock clock;
  SqliteBackendStore store;
  BackendService service;
};

TEST_F(BackendServiceTest, DeviceLoginCreatesTheAccountOnceAndReturnsTheSamePlayer) {
  const LoginResult first = Device("device-1");
  EXPECT_TRUE(first.NewlyCreated);
  EXPECT_FALSE(first.LastLoginTime);
  EXPECT_EQ(first.SessionTicket.size(), 64u);
  EXPECT_EQ(first.EntityToken.EntityId, first.PlayFabId);

  // Moving the clock between the two sign-ins gives them different times, so the last login
  // reported by the second can be told from the second sign-in itself.
  clock.now += 1h;
  const LoginResult second = Device("device-1");
  EXPECT_FALSE(second.NewlyCreated);
  EXPECT_EQ(second.PlayFabId, first.PlayFabId);
  EXPECT_NE(second.SessionTicket, first.SessionTicket);
  // The second sign-in reports the time of the one before it, an hour back, not its own. The first
  // had no earlier one to report, hence the empty value above.
  EXPECT_EQ(second.LastLoginTime, clock.now - 1h);
  EXPECT_NE(Device("device-2").PlayFabId, first.PlayFabId);

  // With the create flag off, an unknown device is refused instead of getting an account.
  EXPECT_EQ(Code(service.LoginWithAndroidDeviceID({"device-3", false, "T1TLE"})),
            backend_error::kAccountNotFound);
}

TEST_F(BackendServiceTest, PasswordLoginAcceptsTheRightPasswordOnly) {
  const auto registered =
      service.RegisterPlayFabUser({"Hero_1", "secret-words", "hero@example.com", "T1TLE"});
  ASSERT_TRUE(registered.Ok()) << registered.Error().GenerateErrorReport();
  // Looks for the password inside the stored hash text; finding no position means it was not kept
  // readable there.
  EXPECT_EQ(store.FindPlayer(registered.Value().PlayFabId)->PasswordHash.find("secret-words"),
            std::string::npos);

  // The name was registered as Hero_1, so this also shows that sign-in ignores the case of a user
  // name. The wrong password below differs in its last letter alone.
  const auto login = service.LoginWithPlayFab({"hero_1", "secret-words", "T1TLE"});
  ASSERT_TRUE(login.Ok());
  EXPECT_EQ(login.Value().PlayFabId, registered.Value().PlayFabId);
  EXPECT_EQ(Code(service.LoginWithPlayFab({"Hero_1", "secret-wordz", "T1TLE"})),
            backend_error::kInvalidUsernameOrPassword);
  EXPECT_EQ(Code(service.LoginWithPlayFab({"Nobody", "secret-words", "T1TLE"})),
            backend_error::kAccountNotFound);
  // Both refusals differ from the registered account by case in just one field, the name here and
  // the address next, so each code can come from that field only.
  EXPECT_EQ(Code(service.RegisterPlayFabUser({"HERO_1", "another1", "b@example.com", "T1TLE"})),
            backend_error::kUsernameNotAvailable);
  EXPECT_EQ(Code(service.RegisterPlayFabUser({"Hero_2", "another1", "HERO@example.com", "T1TLE"})),
            backend_error::kEmailAddressNotAvailable);
}

TEST_F(BackendServiceTest, ADeviceAccountTakesAUserNameOnceAndThenSignsInWithIt) {
  const LoginResult device = Device("device-1");
  // Creates the second account before the name is taken, so that further down it is an existing
  // player without credentials who asks for the same name.
  Device("device-2");
  ASSERT_TRUE(
      service
          .AddUsernamePassword(device.SessionTicket, {"Hero_1", "secret-words", "hero@example.com"})
          .Ok());
  // The same player id shows that the name was added to the device account and did not open a
  // second one.
  EXPECT_EQ(service.LoginWithPlayFab({"Hero_1", "secret-words", "T1TLE"}).Value().PlayFabId,
            device.PlayFabId);
  // The name and address here are both free, so the refusal comes from the account already having
  // credentials.
  EXPECT_EQ(Code(service.AddUsernamePassword(device.SessionTicket,
                                             {"Hero_2", "secret-words", "other@example.com"})),
            backend_error::kAccountAlreadyLinked);
  const std::string other = Ticket("device-2");
  EXPECT_EQ(Code(service.AddUsernamePassword(other, {"hero_1", "secret-words", "o@example.com"})),
            backend_error::kUsernameNotAvailable);
  EXPECT_EQ(
      Code(service.AddUsernamePassword(other, {"Hero_3", "secret-words", "HERO@example.com"})),
      backend_error::kEmailAddressNotAvailable);
  // Neither refused attempt left a user name on the second account.
  EXPECT_TRUE(store.FindPlayerByDevice("device-2")->Username.empty());
}

TEST_F(BackendServiceTest, ATicketActsOnItsOwnPlayerOnly) {
  const LoginResult alice = Device("alice");
  const LoginResult bob = Device("bob");
  UpdateUserDataRequest write;
  write.Data = {{"UserData", "alice's secret"}};
  ASSERT_TRUE(service.UpdateUserData(alice.SessionTicket, write).Ok());
  // The same request object is reused: the permission set here stays Public for the later write by
  // bob, while the first write above went out with the default.
  write.Data = {{"Shown", "hello"}};
  write.Permission = "Public";
  ASSERT_TRUE(service.UpdateUserData(alice.SessionTicket, write).Ok());

  // Naming another player in the request reads that player's data, but only the entry written as
  // Public comes back: one of the two that alice has.
  const auto seenByBob = service.GetUserData(bob.SessionTicket, {alice.PlayFabId, {}});
  ASSERT_TRUE(seenByBob.Ok());
  EXPECT_EQ(seenByBob.Value().Data.size(), 1u);
  EXPECT_EQ(seenByBob.Value().Data.at("Shown").Value, "hello");

  // Bob writes the very key alice used and spends one of his daily videos. Her text and her
  // balance of 3 must stay as they were, since the ticket decides whose data changes.
  write.Data = {{"UserData", "bob was here"}};
  ASSERT_TRUE(service.UpdateUserData(bob.SessionTicket, write).Ok());
  ASSERT_TRUE(service.SubtractUserVirtualCurrency(bob.SessionTicket, {"DV", 1}).Ok());
  const auto own = service.GetUserData(alice.SessionTicket, {});
  EXPECT_EQ(own.Value().Data.at("UserData").Value, "alice's secret");
  EXPECT_EQ(service.GetUserInventory(alice.SessionTicket, {}).Value().VirtualCurrency.at("DV"), 3);
}

TEST_F(BackendServiceTest, MissingUnknownAndExpiredTicketsAreRefused) {
  const std::string ticket = Ticket("device-1");
  // An absent ticket and an unknown one get different codes, so a caller can tell not being signed
  // in from holding a ticket that no longer works.
  EXPECT_EQ(Code(service.GetTitleData("", {})), backend_error::kNotAuthenticated);
  EXPECT_EQ(Code(service.GetTitleData("' OR 1=1 --", {})), backend_error::kInvalidSessionTicket);

  // The lifetime is 24 hours with its end excluded: one second before, the ticket still works, and
  // at exactly 24 hours it is refused. The successful call in between does not extend it.
  clock.now += 24h - 1s;
  EXPECT_TRUE(service.GetTitleData(ticket, {}).Ok());
  clock.now += 1s;
  const auto expired = service.GetTitleData(ticket, {});
  EXPECT_EQ(Code(expired), backend_error::kInvalidSessionTicket);
  EXPECT_EQ(expired.Error().HttpCode, 401);
}

TEST_F(BackendServiceTest, TitleDataAnswersTheAskedKeys) {
  const std::string ticket = Ticket("device-1");
  // A request without a key list returns all the entries, including the one whose value is empty.
  EXPECT_EQ(service.GetTitleData(ticket, {}).Value().Data.size(), 2u);
  // A key that does not exist is left out of the answer and is no error, so asking for two keys
  // here returns one.
  const auto some = service.GetTitleData(ticket, {std::vector<std::string>{"VersionAnd", "No"}});
  EXPECT_EQ(some.Value().Data, (std::map<std::string, std::string>{{"VersionAnd", "1.0"}}));
}

TEST_F(BackendServiceTest, UserDataIsAdditiveAndItsVersionGrowsByOnePerWrite) {
  const std::string ticket = Ticket("device-1");
  // A player who has written nothing is at version 0. Two keys in one request then raise it to 1,
  // as the version counts requests and not keys.
  EXPECT_EQ(service.GetUserData(ticket, {}).Value().DataVersion, 0u);
  UpdateUserDataRequest write;
  write.Data = {{"A", "1"}, {"B", "2"}};
  EXPECT_EQ(service.UpdateUserData(ticket, write).Value().DataVersion, 1u);
  // A key sent without a value is removed, and a key not mentioned is kept. From A and B this
  // write takes A away and adds C, which leaves B and C.
  write.Data = {{"A", std::nullopt}, {"C", "3"}};
  EXPECT_EQ(service.UpdateUserData(ticket, write).Value().DataVersion, 2u);

  const auto read = service.GetUserData(ticket, {});
  EXPECT_EQ(read.Value().DataVersion, 2u);
  ASSERT_EQ(read.Value().Data.size(), 2u);
  EXPECT_EQ(read.Value().Data.at("B").Value, "2");
  // The request named no permission, so the entry is Private.
  EXPECT_EQ(read.Value().Data.at("C").Permission, "Private");
  EXPECT_EQ(read.Value().Data.at("C").LastUpdated, clock.now);
}

TEST_F(BackendServiceTest, CurrencyMayGoBelowZeroButNotPastTheIntegerRange) {
  const std::string ticket = Ticket("device-1");
  const auto added = service.AddUserVirtualCurrency(ticket, {"GM", 5});
  EXPECT_EQ(added.Value().Balance, 5);
  const auto spent = service.SubtractUserVirtualCurrency(ticket, {"GM", 7});
  EXPECT_EQ(spent.Value().BalanceChange, -7);
  EXPECT_EQ(spent.Value().Balance, -2);
  EXPECT_EQ(service.GetUserInventory(ticket, {}).Value().VirtualCurrency.at("GM"), -2);
  // From -2 this lands exactly on -2147483648, the lowest 32-bit value, and is accepted.
  // Subtracting one more has to be refused.
  ASSERT_TRUE(service.SubtractUserVirtualCurrency(ticket, {"GM", 2147483646}).Ok());
  EXPECT_EQ(Code(service.SubtractUserVirtualCurrency(ticket, {"GM", 1})),
            backend_error::kInvalidParams);
  // The sum -2147483648 + 2147483647 is -1, which also shows that the refused subtraction before
  // it changed nothing.
  EXPECT_EQ(service.AddUserVirtualCurrency(ticket, {"GM", 2147483647}).Value().Balance, -1);
  // An amount of zero is refused as a bad parameter, and a currency the configuration does not
  // know gets a code of its own.
  EXPECT_EQ(Code(service.AddUserVirtualCurrency(ticket, {"GM", 0})), backend_error::kInvalidParams);
  EXPECT_EQ(Code(service.AddUserVirtualCurrency(ticket, {"XX", 1})),
            backend_error::kInvalidVirtualCurrency);
  // From -1 this gives 2147483646, one below the highest 32-bit value, so adding 2 goes past it by
  // one.
  ASSERT_TRUE(service.AddUserVirtualCurrency(ticket, {"GM", 2147483647}).Ok());
  EXPECT_EQ(Code(service.AddUserVirtualCurrency(ticket, {"GM", 2})), backend_error::kInvalidParams);
}

TEST_F(BackendServiceTest, DailyVideosRefillToTheirMaximumADayAfterTheFirstIsSpent) {
  const std::string ticket = Ticket("device-1");
  // A new player starts with the full three without anything being granted first.
  const auto full = service.GetUserInventory(ticket, {}).Value();
  EXPECT_EQ(full.VirtualCurrency.at("DV"), 3);
  EXPECT_EQ(full.VirtualCurrencyRechargeTimes.at("DV").RechargeMax, 3);

  // This first spend starts the 24-hour wait. The second, two hours later, empties the balance but
  // does not restart it, so 22 hours remain.
  ASSERT_TRUE(service.SubtractUserVirtualCurrency(ticket, {"DV", 1}).Ok());
  clock.now += 2h;
  ASSERT_TRUE(service.SubtractUserVirtualCurrency(ticket, {"DV", 2}).Ok());
  const auto empty = service.GetUserInventory(ticket, {}).Value();
  EXPECT_EQ(empty.VirtualCurrencyRechargeTimes.at("DV").SecondsToRecharge, 22 * 3600);

  // The clock now stands one second short of a day after the first spend. The balance is still 0,
  // with no gradual refill, and the next second brings all three back at once.
  clock.now += 22h - 1s;
  const std::string later = Ticket("device-1");  // the first ticket has expired by then
  EXPECT_EQ(service.GetUserInventory(later, {}).Value().VirtualCurrency.at("DV"), 0);
  clock.now += 1s;
  EXPECT_EQ(service.GetUserInventory(later, {}).Value().VirtualCurrency.at("DV"), 3);
}

TEST_F(BackendServiceTest, StatisticsFoldByTheirAggregation) {
  // The sign-in creates the account, so it has to come before the lookup by device on the next
  // line.
  const std::string ticket = Ticket("device-1");
  const std::string me = store.FindPlayerByDevice("device-1")->PlayFabId;
  struct Case {
    const char* name;
    int first;
    int second;
    int expected;
  };
  // The figures tell the rules apart: 30 then 12 gives 42 as a sum, 30 as a maximum and 12 as the
  // latest value. A statistic without a rule of its own, Unlisted, keeps the latest.
  const Case cases[] = {{"WeeklyCoins", 30, 12, 42},
                        {"RecordCoins", 30, 12, 42},
                        {"RecordCoinsInMatch", 12, 30, 30},
                        {"RookieScore", 30, 31, 31},
                        {"Unlisted", 30, 12, 12}};
  for (const Case& c : cases) {
    Post(ticket, c.name, c.first);
    Post(ticket, c.name, c.second);
    // A board of one row with no player named is the caller's own row, which makes it a way to
    // read back the folded value.
    const auto board = service.GetLeaderboardAroundPlayer(ticket, {c.name, 1, ""});
    ASSERT_EQ(board.Value().Leaderboard.size(), 1u) << c.name;
    EXPECT_EQ(board.Value().Leaderboard[0].StatValue, c.expected) << c.name;
    EXPECT_EQ(board.Value().Leaderboard[0].PlayFabId, me);
  }
  // The statistic stands at 42 from the loop, so this brings it to exactly 2147483647, the most it
  // can hold, and adding 1 must overflow.
  Post(ticket, "WeeklyCoins", 2147483647 - 42);
  // The harmless entry comes first on purpose: it would raise RecordCoins to 1042 if entries were
  // saved one by one, and the check below shows that the whole request is taken back.
  const auto overflow =
      service.UpdatePlayerStatistics(ticket, {{{"RecordCoins", 1000}, {"WeeklyCoins", 1}}});
  EXPECT_EQ(Code(overflow), backend_error::kStatisticValueAggregationOverflow);
  const auto record = service.GetLeaderboardAroundPlayer(ticket, {"RecordCoins", 1, ""});
  EXPECT_EQ(record.Value().Leaderboard[0].StatValue, 42);  // the refused post changed nothing
}

TEST_F(BackendServiceTest, WeeklyCoinsStartANewVersionOnMonday) {
  const std::string ticket = Ticket("device-1");
  Post(ticket, "WeeklyCoins", 50);
  const auto before = service.GetLeaderboardAroundPlayer(ticket, {"WeeklyCoins", 10, ""}).Value();
  // The Monday after the test clock's Wednesday, at midnight UTC.
  const sys_seconds monday = sys_days(std::chrono::year(2026) / 5 / 11);
  EXPECT_EQ(before.NextReset, monday);
  // RecordCoins does not reset, so its board has no next reset to report.
  EXPECT_FALSE(
      service.GetLeaderboardAroundPlayer(ticket, {"RecordCoins", 10, ""}).Value().NextReset);

  // The last second of the old week: this post belongs to the version that is about to end. A new
  // sign-in is needed because days have passed since the first ticket.
  clock.now = monday - 1s;
  Post(Ticket("device-1"), "WeeklyCoins", 5);
  clock.now = monday;
  const std::string fresh = Ticket("device-1");
  Post(fresh, "WeeklyCoins", 7);
  const auto after = service.GetLeaderboardAroundPlayer(fresh, {"WeeklyCoins", 10, ""}).Value();
  EXPECT_EQ(after.Version, before.Version + 1);
  ASSERT_EQ(after.Leaderboard.size(), 1u);
  // The new week holds 7 alone, where a total carried over would be 50 + 5 + 7 = 62.
  EXPECT_EQ(after.Leaderboard[0].StatValue, 7);
  EXPECT_EQ(after.NextReset, monday + std::chrono::weeks(1));
}

TEST_F(BackendServiceTest, TheBoardAroundAPlayerIsCentredWithRanks) {
  std::vector<std::string> tickets;
  for (int i = 0; i < 9; ++i) {
    tickets.push_back(Ticket("device-" + std::to_string(i)));
    // Scores run from 100 to 900, so device-i has 100 * (i + 1) and stands at position 8 - i,
    // counted from 0.
    Post(tickets.back(), "RecordCoins", 100 * (i + 1));  // device-8 leads
  }
  ASSERT_TRUE(service.UpdateUserTitleDisplayName(tickets[4], {"Middle"}).Ok());
  const auto around = service.GetLeaderboardAroundPlayer(tickets[4], {"RecordCoins", 3, ""});
  const auto& rows = around.Value().Leaderboard;
  ASSERT_EQ(rows.size(), 3u);
  // Three rows around the player at position 4 are positions 3 to 5, with scores 600, 500 and 400.
  EXPECT_EQ(rows[0].StatValue, 600);
  EXPECT_EQ(rows[1].DisplayName, "Middle");
  EXPECT_EQ(rows[1].Position, 4);
  EXPECT_EQ(rows[2].Position, 5);

  // At the top and the bottom the window shifts to stay full.
  const auto top = service.GetLeaderboardAroundPlayer(tickets[8], {"RecordCoins", 4, ""});
  EXPECT_EQ(top.Value().Leaderboard.front().Position, 0);
  EXPECT_EQ(top.Value().Leaderboard.size(), 4u);
  // The lowest player is at position 8, so four rows ending there begin at position 5.
  const auto bottom = service.GetLeaderboardAroundPlayer(tickets[0], {"RecordCoins", 4, ""});
  EXPECT_EQ(bottom.Value().Leaderboard.front().Position, 5);
  EXPECT_EQ(bottom.Value().Leaderboard.back().StatValue, 100);

  // A tie ranks whoever reached the value first higher.
  clock.now += 1h;
  const std::string late = Ticket("late");
  Post(late, "RecordCoins", 500);
  const auto tie = service.GetLeaderboardAroundPlayer(late, {"RecordCoins", 1, ""});
  EXPECT_EQ(tie.Value().Leaderboard[0].Position, 5);

  // A player without a score has no row to centre on and gets the end of the board, whose last
  // score is 100.
  const auto newcomer = service.GetLeaderboardAroundPlayer(Ticket("new"), {"RecordCoins", 2, ""});
  EXPECT_EQ(newcomer.Value().Leaderboard.back().StatValue, 100);
  EXPECT_TRUE(
      service.GetLeaderboardAroundPlayer(late, {"NeverPosted", 5, ""}).Value().Leaderboard.empty());
  // Here the window is given by start and length: from position 2, three rows, which hold 700, 600
  // and 500.
  const auto page = service.GetLeaderboard(late, {"RecordCoins", 2, 3});
  ASSERT_EQ(page.Value().Leaderboard.size(), 3u);
  EXPECT_EQ(page.Value().Leaderboard[0].Position, 2);
  EXPECT_EQ(page.Value().Leaderboard[0].StatValue, 700);
}

TEST_F(BackendServiceTest, AHundredThousandPlayersAnswerAroundAPlayer) {
  const std::string ticket = Ticket("me");
  Post(ticket, "RecordCoins", 50000);
  // One transaction around all the inserts spares a commit for each, which would dominate the
  // test's time.
  store.InTransaction([&] {
    for (int i = 0; i < 100000; ++i) {
      const std::string id = "P" + std::to_string(i);
      BackendPlayer player;
      player.PlayFabId = id;
      ASSERT_TRUE(store.CreatePlayer(player));
      // Scores go in beside the service under version 0, the one it reads for this board. They are
      // dated an hour before the player's own post, which decides the tie at 50000.
      store.SetScore(id, "RecordCoins", 0, {i, clock.now - 1h});
    }
  });
  const auto around = service.GetLeaderboardAroundPlayer(ticket, {"RecordCoins", 11, ""});
  ASSERT_TRUE(around.Ok());
  const auto& rows = around.Value().Leaderboard;
  ASSERT_EQ(rows.size(), 11u);
  // Values 99999..50001 lead, the other 50000 is ahead by reaching it first.
  EXPECT_EQ(rows[5].Position, 50000);
  EXPECT_EQ(rows[5].StatValue, 50000);
  EXPECT_NE(rows[5].PlayFabId, "P50000");
  EXPECT_EQ(rows[4].PlayFabId, "P50000");
  // Eleven rows centred on position 50000 leave five on each side: the first is at 49995, and the
  // last has the value 50000 - 5 = 49995.
  EXPECT_EQ(rows[0].Position, 49995);
  EXPECT_EQ(rows[10].StatValue, 49995);
}

TEST_F(BackendServiceTest, DisplayNamesAreUniqueWithoutCaseAndKeptAsPlainText) {
  const std::string first = Ticket("device-1");
  const std::string second = Ticket("device-2");
  const std::string injection = "a'); DROP TABLE players;--";
  // The 26 characters are too many and get the general parameter code, while the 24 of the shorter
  // name below are accepted, so the SQL in it reaches the store.
  ASSERT_EQ(Code(service.UpdateUserTitleDisplayName(first, {injection})), 1000);  // 26 chars
  const std::string shorter = "x'); DROP TABLE players;";
  ASSERT_TRUE(service.UpdateUserTitleDisplayName(first, {shorter}).Ok());
  EXPECT_EQ(store.FindPlayerByDevice("device-1")->DisplayName, shorter);
  EXPECT_EQ(Code(service.UpdateUserTitleDisplayName(second, {"X'); drop table PLAYERS;"})),
            backend_error::kNameNotAvailable);
  // Setting one's own name again succeeds: the uniqueness check does not count the player who
  // already holds it.
  EXPECT_TRUE(service.UpdateUserTitleDisplayName(first, {shorter}).Ok());
  // The players table still answers, so the name was stored as text and not run.
  EXPECT_TRUE(store.FindPlayerByDevice("device-2"));
}

TEST_F(BackendServiceTest, RequestsOutsideTheLimitsGetTheirCodes) {
  const std::string ticket = Ticket("device-1");
  // One key more than a single write may carry; the values are tiny, so the count alone causes the
  // refusal.
  UpdateUserDataRequest tooMany;
  for (int i = 0; i < 11; ++i) {
    tooMany.Data["key" + std::to_string(i)] = "v";
  }
  UpdateUserDataRequest tooLong;
  tooLong.Data["UserData"] = std::string(300001, 'x');
  UpdateUserDataRequest badPermission;
  badPermission.Data["A"] = "1";
  badPermission.Permission = "Everyone";
  const std::string nineteenRunes = "\xC3\xA9\xC3\xA9\xC3\xA9";  // 3 characters in 6 bytes
  struct Case {
    const char* what;
    int code;
    int expected;
  };
  // The calls run while this array is being built, in the order written, and the loop below only
  // compares. Expected codes are plain numbers, so a changed constant would show up here, and 0
  // marks input that must be accepted.
  const Case cases[] = {
      {"no TitleId", Code(service.LoginWithAndroidDeviceID({"d", true, ""})), 1000},
      {"another title", Code(service.LoginWithAndroidDeviceID({"d", true, "OTHER"})), 1004},
      {"no device", Code(service.LoginWithAndroidDeviceID({"", true, "T1TLE"})), 1000},
      {"short user name", Code(service.RegisterPlayFabUser({"ab", "secret", "a@b.c", "T1TLE"})),
       1007},
      {"user name with a quote",
       Code(service.RegisterPlayFabUser({"ab'--", "secret", "a@b.c", "T1TLE"})), 1007},
      {"short password", Code(service.RegisterPlayFabUser({"abc", "five5", "a@b.c", "T1TLE"})),
       1008},
      {"long password",
       Code(service.RegisterPlayFabUser({"abc", std::string(101, 'p'), "a@b.c", "T1TLE"})), 1008},
      {"bad e-mail", Code(service.RegisterPlayFabUser({"abc", "secret", "a@b", "T1TLE"})), 1005},
      {"e-mail with a line break",
       Code(service.SendAccountRecoveryEmail({"a@b.c\r\nBcc: x@y.z", "T1TLE"})), 1005},
      {"eleven keys", Code(service.UpdateUserData(ticket, tooMany)), 1147},
      {"long data", Code(service.UpdateUserData(ticket, tooLong)), 1146},
      {"empty write", Code(service.UpdateUserData(ticket, {})), 1000},
      {"unknown permission", Code(service.UpdateUserData(ticket, badPermission)), 1000},
      {"no statistics", Code(service.UpdatePlayerStatistics(ticket, {})), 1000},
      {"unnamed statistic", Code(service.UpdatePlayerStatistics(ticket, {{{"", 1}}})), 1000},
      {"zero results", Code(service.GetLeaderboardAroundPlayer(ticket, {"RecordCoins", 0, ""})),
       1000},
      {"no board name", Code(service.GetLeaderboardAroundPlayer(ticket, {"", 5, ""})), 1000},
      {"unknown player's board",
       Code(service.GetLeaderboardAroundPlayer(ticket, {"RecordCoins", 5, "NOBODY"})), 1001},
      {"short display name", Code(service.UpdateUserTitleDisplayName(ticket, {"ab"})), 1000},
      {"three-character display name in six bytes",
       Code(service.UpdateUserTitleDisplayName(ticket, {nineteenRunes})), 0},
      {"many results", Code(service.GetLeaderboard(ticket, {"RecordCoins", 0, 5000})), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.code, c.expected) << c.what;
  }
}

TEST_F(BackendServiceTest, RecoveryMailIsWrittenOnlyForAKnownAddress) {
  ASSERT_TRUE(
      service.RegisterPlayFabUser({"Hero_1", "secret-words", "hero@example.com", "T1TLE"}).Ok());
  const auto outbox = folder.Path() / "outbox";
  // An unknown address is answered with success like a known one, so the answer does not give away
  // who has an account. The missing folder shows that nothing was written.
  ASSERT_TRUE(service.SendAccountRecoveryEmail({"stranger@example.com", "T1TLE"}).Ok());
  EXPECT_FALSE(std::filesystem::exists(outbox));

  ASSERT_TRUE(service.SendAccountRecoveryEmail({"HERO@example.com", "T1TLE"}).Ok());
  std::vector<std::filesystem::path> mails;
  for (const auto& entry : std::filesystem::directory_iterator(outbox)) {
    mails.push_back(entry.path());
  }
  // Has to be fatal: the next line uses the first entry, which would not exist if no mail had been
  // written.
  ASSERT_EQ(mails.size(), 1u);
  const std::string mail = *engine::ReadWholeFile(mails[0]);
  // Searching backwards from position 0 can match only at the very start, so this tests a prefix.
  // The mail goes to the address as registered, not as typed in the request.
  EXPECT_EQ(mail.rfind("To: hero@example.com\r\n", 0), 0u);
  EXPECT_NE(mail.find("Hero_1"), std::string::npos);
  EXPECT_EQ(mail.find("secret-words"), std::string::npos);
}

}  // namespace
}  // namespace torchward
