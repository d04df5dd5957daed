// The gem price of a hero taken from the backend's balance: the request asked, its answer
// logged, and a refusal (no game service to reach) that only logs.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "online/playfab_login.h"
#include "services/offline_client_api.h"
#include "support/game_fixture.h"

namespace torchward {
namespace {

using testing::GameFixture;

TEST(BuyHeroGems, TakesTheGemsFromTheBackendAndLogsTheAnswer) {
  GameFixture game;
  PlayFabLogin::Instance().BuyHeroGems(30);
  EXPECT_EQ(game.api->currencyRequests, (std::vector<std::string>{"GM-30"}));
  EXPECT_EQ(testing::CountLinesStartingWith(game.log, "Hero bought"), 0u) << "not yet answered";
  game.Frame();
  EXPECT_EQ(testing::CountLinesStartingWith(game.log, "Hero bought"), 1u);
}

TEST(BuyHeroGems, ARefusalIsLoggedWithTheServicesReport) {
  GameFixture game;
  auto offline = std::make_shared<OfflineClientApi>(game.runtime.Queue());
  game.runtime.Services().Provide<ClientApi>(offline);
  PlayFabLogin::Instance().BuyHeroGems(30);
  game.Frame();
  EXPECT_EQ(testing::CountLinesStartingWith(game.log, "Hero bought"), 0u);
  const std::vector<std::string> errors = game.log.Texts(engine::LogLevel::kError);
  EXPECT_EQ(std::count(errors.begin(), errors.end(),
                       OfflineClientApi::NotSignedIn().GenerateErrorReport()),
            1);
}

}  // namespace
}  // namespace torchward
