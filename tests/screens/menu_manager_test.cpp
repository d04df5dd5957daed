// The menu operations other screens reach: the game-over bonus paid a second time, and the way
// back to the menu with its balance read.
#include "screens/menu/menu_manager.h"

#include <gtest/gtest.h>

#include "engine/node.h"
#include "engine/scene.h"
#include "profile/coin_manager.h"
#include "profile/user_settings_repository.h"
#include "support/game_fixture.h"

namespace torchward {
namespace {

using testing::GameFixture;
using testing::StoredProfile;

class MenuManagerTest : public ::testing::Test {
 protected:
  MenuManagerTest() {
    game.runtime.Scenes().Register("Menu", [](engine::Scene&) {});
  }

  MenuManager& Manager() {
    return game.runtime.ActiveScene().CreateNode("Menu").AddComponent<MenuManager>();
  }

  GameFixture game;
};

TEST_F(MenuManagerTest, TheBonusPaysTheLastRunsCoinsOnceMore) {
  UserData& profile = UserSettingsRepository::Instance().UserData;
  profile.coins = 100;
  profile.coinsLastRound = 40;
  Manager().DuplicateMoneyIfBonus();
  EXPECT_EQ(profile.coins, 140);
  EXPECT_EQ(StoredProfile(game.DataFile("userData.bin")).coins, 140) << "saved";
  EXPECT_EQ(CoinManager::Instance().Coins, 40) << "the screen's counter shows it too";
}

TEST_F(MenuManagerTest, GoingToTheMenuOpensItAndReadsTheBalances) {
  Manager().GoToMenu();
  EXPECT_EQ(game.api->inventoryRequests, 1);
  game.Frame();
  EXPECT_EQ(game.runtime.ActiveScene().Name(), "Menu");
}

}  // namespace
}  // namespace torchward
