// The calls kept for the next sign-in when the backend cannot be reached: which failures count,
// what the file keeps, and a damaged file that costs nothing else.
#include "online/pending_backend_calls.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "backend/playfab_error.h"
#include "engine/log.h"
#include "support/temporary_directory.h"
#include "support/world_fixture.h"

namespace torchward {
namespace {

TEST(PendingBackendCalls, APushIsKeptUnlessRefusedAPostOnlyWhenSurelyNotDelivered) {
  struct Case {
    int httpCode;
    int errorCode;
    bool pushKept;
    bool postKept;
  };
  const Case cases[] = {
      {0, 9001, true, true},      // no connection
      {503, 1123, true, true},    // service unavailable (the embedded backend's file unusable)
      {401, 1074, true, true},    // not signed in yet
      {502, 9004, true, true},    // a gateway that found no server
      {503, 9004, true, true},    //
      {0, 9002, true, false},     // timed out: perhaps counted already
      {504, 9004, true, false},   // a gateway that gave up waiting
      {500, 9004, false, false},  // the server answered: the call itself failed
      {200, 9003, false, false},  // an answer that is not JSON
      {400, 1000, false, false},  // refused
      {400, 1146, false, false},  // too long
      {429, 1199, false, false},  // rate limited
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.httpCode) + "/" + std::to_string(c.errorCode));
    const PlayFabError error{c.httpCode, "Some", c.errorCode, "message"};
    EXPECT_EQ(KeepsProfilePush(error), c.pushKept);
    EXPECT_EQ(KeepsStatisticPost(error), c.postKept);
  }
}

class PendingBackendCallsFile : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return folder.Path() / "pending-backend.json"; }

  engine::LogCapture log;
  testing::TemporaryDirectory folder;
  PendingBackendCalls pending{folder.Path()};
};

TEST_F(PendingBackendCallsFile, StatisticsAreTakenOnceInTheirOrderAndANewerPushReplacesAnOlder) {
  EXPECT_EQ(pending.Load(), PendingBackend{});
  pending.AddStatistic({"WeeklyCoins", 40, "P1"});
  pending.AddStatistic({"RookieScore", 12, "P1"});
  pending.OweProfilePush(5);
  pending.OweProfilePush(9);
  pending.OweProfilePush(7);  // an older push does not go back
  // A new reader sees what the file keeps.
  EXPECT_EQ(PendingBackendCalls(folder.Path()).Load(),
            (PendingBackend{{{"WeeklyCoins", 40, "P1"}, {"RookieScore", 12, "P1"}}, {}, 9}));
  EXPECT_EQ(pending.TakeStatistics({"P1"}),
            (std::vector<PendingStatistic>{{"WeeklyCoins", 40, "P1"}, {"RookieScore", 12, "P1"}}));
  EXPECT_TRUE(pending.TakeStatistics({"P1"}).empty()) << "taken once";
  EXPECT_EQ(pending.Load().profileRevision, 9);
  pending.SettleProfilePush(8);
  EXPECT_EQ(pending.Load().profileRevision, 9) << "a push older than the owed one settles nothing";
  pending.SettleProfilePush(9);
  EXPECT_FALSE(std::filesystem::exists(File())) << "nothing owed, no file";
}

// Each call goes only to the account it was made on: one account's offline run never lands on
// another player's board, nor its gems in another's balance.
TEST_F(PendingBackendCallsFile, CallsAreTakenOnlyByTheAccountTheyWereMadeOn) {
  pending.AddStatistic({"RookieScore", 30, "ALICE"});
  pending.AddMove({"GM", 25, "ALICE"});
  pending.AddStatistic({"RookieScore", 50, "BOB"});
  pending.AddMove({"GM", -100, "BOB"});
  pending.AddStatistic({"WeeklyCoins", 7, ""});

  EXPECT_EQ(pending.TakeStatistics({"BOB"}),
            (std::vector<PendingStatistic>{{"RookieScore", 50, "BOB"}}));
  EXPECT_EQ(pending.TakeMoves({"BOB"}), (std::vector<PendingCurrencyMove>{{"GM", -100, "BOB"}}));
  const PendingBackend left = PendingBackendCalls(folder.Path()).Load();
  EXPECT_EQ(left.statistics,
            (std::vector<PendingStatistic>{{"RookieScore", 30, "ALICE"}, {"WeeklyCoins", 7, ""}}));
  EXPECT_EQ(left.moves, (std::vector<PendingCurrencyMove>{{"GM", 25, "ALICE"}}));
  EXPECT_EQ(pending.TakeStatistics({"ALICE", ""}).size(), 2u);
  EXPECT_EQ(pending.TakeMoves({"ALICE", ""}).size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(File())) << "nothing owed, no file";
}

// A file of an older game names no account: its calls are the profile's first account's.
TEST_F(PendingBackendCallsFile, AFileWithoutAccountsOwesItsCallsToTheFirstAccount) {
  testing::WriteBytes(File(),
                      R"({"statistics":[{"name":"RookieScore","value":9}],"profileRevision":3})");
  EXPECT_EQ(pending.Load(), (PendingBackend{{{"RookieScore", 9, ""}}, {}, 3}));
}

TEST_F(PendingBackendCallsFile, KeepsOnlyTheNewestStatisticsPastItsLimit) {
  for (std::size_t i = 0; i < PendingBackendCalls::kMostStatistics + 2; ++i) {
    pending.AddStatistic({"WeeklyCoins", static_cast<int>(i), "P1"});
  }
  const std::vector<PendingStatistic> kept = pending.TakeStatistics({"P1"});
  ASSERT_EQ(kept.size(), PendingBackendCalls::kMostStatistics);
  EXPECT_EQ(kept.front().value, 2);
  EXPECT_EQ(kept.back().value, static_cast<int>(PendingBackendCalls::kMostStatistics + 1));
}

TEST_F(PendingBackendCallsFile, ADamagedFileIsSetAsideAndTheNewCallsAreKept) {
  for (const char* damaged : {"{\"statistics\": [{\"name\": 3}]}", "not json", "[1,2]", "",
                              "{\"statistics\": [], \"profileRevision\": \"x\"}"}) {
    SCOPED_TRACE(damaged);
    testing::WriteBytes(File(), damaged);
    log.Clear();
    pending.AddStatistic({"RecordCoins", 70, "P1"});
    EXPECT_EQ(pending.Load(), (PendingBackend{{{"RecordCoins", 70, "P1"}}, {}, std::nullopt}));
    EXPECT_EQ(testing::ReadBytes(folder.Path() / "pending-backend.json.damaged"), damaged);
    EXPECT_EQ(log.Texts(engine::LogLevel::kError).size(), 1u);
    std::filesystem::remove(File());
  }
}

}  // namespace
}  // namespace torchward
