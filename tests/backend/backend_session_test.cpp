// Session tickets over each kind of store, as the service issues and checks them: a sign-in
// sweeps the expired ones away while live ones go on acting for their players, a copy of the
// store holds nothing that signs in, and a store from the build that kept tickets in the clear
// drops them on open and then issues tickets that keep working.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backend/backend_errors.h"
#include "backend/backend_service.h"
#include "backend/session_ticket_digest.h"
#include "backend_store_places.h"
#include "support/temporary_directory.h"

namespace torchward {
namespace {

using namespace std::chrono_literals;
using std::chrono::sys_seconds;

class TestClock final : public engine::Clock {
 public:
  sys_seconds Now() const override { return now; }
  std::chrono::seconds UtcOffset(sys_seconds /*moment*/) const override { return {}; }
  sys_seconds now = std::chrono::sys_days(std::chrono::year(2026) / 5 / 6) + 12h;
};

class BackendSessionTest : public testing::StoreKindTest {
 protected:
  void SetUp() override {
    StoreKindTest::SetUp();
    if (!IsSkipped()) {
      Open();
    }
  }

  // Opens the store again, as a restarted server does.
  void Open() {
    service.reset();
    store.reset();
    store = place->Open();
    BackendConfig config = BackendConfig::Default("T1TLE");
    config.Outbox = folder.Path() / "outbox";
    service = std::make_unique<BackendService>(*store, config, clock);
  }
  void Close() {
    service.reset();
    store.reset();
  }

  LoginResult SignIn(const std::string& device) {
    const auto login = service->LoginWithAndroidDeviceID({device, true, "T1TLE"});
    EXPECT_TRUE(login.Ok()) << login.Error().GenerateErrorReport();
    return login.Ok() ? login.Value() : LoginResult{};
  }
  // 0 when the ticket acts for a player, else the code it is refused with.
  int Refusal(const std::string& ticket) {
    const auto answer = service->GetUserInventory(ticket, {});
    return answer.Ok() ? 0 : answer.Error().ErrorCode;
  }

  TestClock clock;
  std::unique_ptr<BackendStore> store;
  std::unique_ptr<BackendService> service;
};

TEST_P(BackendSessionTest, ASignInSweepsExpiredTicketsAwayAndLiveOnesStillAct) {
  const LoginResult early = SignIn("early");
  clock.now += 12h;
  const LoginResult later = SignIn("later");
  clock.now += 12h;  // the early ticket's lifetime is over, the later one's half gone
  ASSERT_TRUE(store->FindTicket(early.SessionTicket)) << "an expired ticket stays till a sweep";

  const LoginResult now = SignIn("now");
  EXPECT_FALSE(store->FindTicket(early.SessionTicket));
  EXPECT_EQ(Refusal(early.SessionTicket), backend_error::kInvalidSessionTicket);
  EXPECT_EQ(Refusal(later.SessionTicket), 0);
  EXPECT_EQ(store->FindTicket(later.SessionTicket)->PlayFabId, later.PlayFabId);
  EXPECT_EQ(Refusal(now.SessionTicket), 0);
}

TEST_P(BackendSessionTest, ACopyOfTheStoreHoldsNoTicketThatSignsIn) {
  const LoginResult login = SignIn("device");
  ASSERT_EQ(Refusal(login.SessionTicket), 0);
  const std::string stored = place->Everything();
  EXPECT_EQ(stored.find(login.SessionTicket), std::string::npos);
  const std::string digest = SessionTicketDigest(login.SessionTicket);
  ASSERT_NE(stored.find(digest), std::string::npos);
  EXPECT_EQ(Refusal(digest), backend_error::kInvalidSessionTicket);
}

TEST_P(BackendSessionTest, AStoreThatKeptTicketsInTheClearDropsThemAndItsPlayersSignInAgain) {
  const LoginResult before = SignIn("veteran");
  UpdateUserDataRequest write;
  write.Data = {{"Deck", "torch"}};
  ASSERT_TRUE(service->UpdateUserData(before.SessionTicket, write).Ok());
  Close();
  // Back to the tickets table of the build before digests, holding a live ticket as it was.
  const std::string plain(64, 'a');
  place->Execute(
      "DROP TABLE session_tickets; CREATE TABLE tickets (ticket TEXT PRIMARY KEY, player TEXT "
      "NOT NULL, expires BIGINT NOT NULL); INSERT INTO tickets VALUES ('" +
      plain + "', '" + before.PlayFabId + "', " +
      std::to_string((clock.now + 1h).time_since_epoch().count()) + "); " +
      place->MarkSchemaVersion(1));

  Open();
  EXPECT_EQ(Refusal(plain), backend_error::kInvalidSessionTicket);
  const LoginResult again = SignIn("veteran");
  EXPECT_EQ(again.PlayFabId, before.PlayFabId);
  EXPECT_FALSE(again.NewlyCreated);
  EXPECT_EQ(Refusal(again.SessionTicket), 0);
  const auto data = service->GetUserData(again.SessionTicket, {});
  ASSERT_TRUE(data.Ok());
  EXPECT_EQ(data.Value().Data.at("Deck").Value, "torch");

  // Opened once more, the migrated store leaves its new tickets alone.
  Open();
  EXPECT_EQ(Refusal(again.SessionTicket), 0);
  const std::string stored = place->Everything();
  EXPECT_EQ(stored.find(plain), std::string::npos) << "the old tickets are gone";
  EXPECT_EQ(stored.find(again.SessionTicket), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Stores, BackendSessionTest,
                         ::testing::Values(testing::kSqliteStore, testing::kPostgresStore),
                         testing::StoreKindName);

}  // namespace
}  // namespace torchward
