// The gem price of a hero taken from the backend's balance: the request asked, its answer
// logged, and a refusal (no game service to reach) that only logs.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "online/pending_backend_calls.h"
#include "online/playfab_login.h"
#include "services/offline_client_api.h"
#include "support/game_fixture.h"

namespace torchward {
namespace {

using testing::GameFixture;

TEST(BuyHeroGems, TakesTheGemsFromTheBackendAndLogsTheAnswer) {
  GameFixture game;
  game.api->loggedIn = true;
  PlayFabLogin::reconciledPlayFabId = "TEST-PLAYER";
  PlayFabLogin::Instance().BuyHeroGems(30);
  PlayFabLogin::ResetSharedValues();
  EXPECT_EQ(game.api->currencyRequests, (std::vector<std::string>{"GM-30"}));
  EXPECT_EQ(testing::CountLinesStartingWith(game.log, "Hero bought"), 0u) << "not yet answered";
  game.Frame();
  EXPECT_EQ(testing::CountLinesStartingWith(game.log, "Hero bought"), 1u);
}

// Offline the hero is paid locally and the backend's balance follows at the next sign-in, so
// the next balance read cannot give the gems back.
TEST(BuyHeroGems, OfflineTheMoveWaitsForTheNextSignIn) {
  GameFixture game;
  auto offline = std::make_shared<OfflineClientApi>(game.runtime.Queue());
  game.runtime.Services().Provide<ClientApi>(offline);
  PlayFabLogin::Instance().BuyHeroGems(30);
  game.Frame();
  EXPECT_EQ(testing::CountLinesStartingWith(game.log, "Hero bought"), 0u);
  EXPECT_EQ(PendingBackendCalls(game.dataDir.Path()).Load().moves,
            (std::vector<PendingCurrencyMove>{{"GM", -30, ""}}));
}

}  // namespace
}  // namespace torchward
