// The game-over screen as the death of a hero opens it: the run's coins and their double, the
// bonus announcement with the video button hidden, the bonus paid once, and the way back.
#include "screens/game_over/game_over_scene.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "profile/coin_manager.h"
#include "profile/user_settings_repository.h"
#include "screens/game_over/game_over_screen_initializer.h"
#include "services/rewarded_video_button.h"
#include "support/game_fixture.h"

namespace torchward {
namespace {

using testing::GameFixture;
using testing::StoredProfile;

class GameOverSceneTest : public ::testing::Test {
 protected:
  GameOverSceneTest() {
    game.runtime.Scenes().Register("GameOver", BuildGameOverScene);
    game.runtime.Scenes().Register("Menu", [](engine::Scene&) {});
  }

  // Ends a run that brought `coins` into a wallet of 100 coins and 6 gems, and opens the screen.
  void OpenAfterARunOf(int coins, int language = 1) {
    UserData& profile = UserSettingsRepository::Instance().UserData;
    profile.coins = 100;
    profile.gems = 6;
    profile.coinsLastRound = coins;
    profile.language = language;
    UserSettingsRepository::Instance().Save();
    game.runtime.Scenes().LoadScene("GameOver");
    game.Frame();
  }
  engine::Scene& Screen() { return game.runtime.ActiveScene(); }
  std::string Shown(const char* name) {
    engine::Node* node = Screen().FindByName(name);
    if (node == nullptr) {
      return "(hidden)";
    }
    auto* label = node->GetComponent<engine::Label>();
    return label ? label->Text() : "(no label)";
  }
  bool Press(const char* name) {
    engine::Node* node = Screen().FindByName(name);
    return node != nullptr && node->GetComponent<engine::Button>()->Click();
  }

  GameFixture game;
};

TEST_F(GameOverSceneTest, ShowsTheRunsCoinsTheirDoubleAndTheBonus) {
  struct Case {
    int coins;
    int language;
    const char* run;
    const char* doubled;
    const char* announcement;
  };
  const Case cases[] = {
      {37, 1, "37", "74", "You have x2 money bonus"},
      {0, 1, "0", "0", "You have x2 money bonus"},
      {37, 2, "37", "74", "Tienes bonus de dinero x2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.coins << " coins, language " << c.language);
    OpenAfterARunOf(c.coins, c.language);
    EXPECT_EQ(Shown("coinsLastRoundText"), c.run);
    EXPECT_EQ(Shown("incentivizedCoinsText"), c.doubled);
    EXPECT_EQ(Shown("textVideoButton"), c.announcement);
    EXPECT_EQ(Screen().FindByName("buttonVideo"), nullptr) << "no video button is visible";
    EXPECT_EQ(Screen().FindComponents<RewardedVideoButton>(true).size(), 1u);
    EXPECT_EQ(Shown("WalletCoins"), "100");
    EXPECT_EQ(Shown("WalletGems"), "6");
  }
}

// Paying on every press would let one run fill the wallet; the first press spends the button.
TEST_F(GameOverSceneTest, TheBonusPaysTheRunsCoinsOnceMore) {
  OpenAfterARunOf(37);
  ASSERT_TRUE(Press("DuplicateMoneyIfBonus"));
  EXPECT_EQ(UserSettingsRepository::Instance().UserData.coins, 137);
  EXPECT_EQ(StoredProfile(game.DataFile("userData.bin")).coins, 137) << "saved at once";
  EXPECT_EQ(CoinManager::Instance().Coins, 37);
  game.Frame();
  EXPECT_EQ(Shown("WalletCoins"), "137") << "the wallet label follows in the next frame";

  EXPECT_FALSE(Press("DuplicateMoneyIfBonus"));
  game.Frame();
  EXPECT_EQ(UserSettingsRepository::Instance().UserData.coins, 137);
  EXPECT_EQ(Shown("WalletCoins"), "137");
}

// The way back reads the balances, as every way to the menu does: a run may have earned gems
// or used a daily video, and the menu must not show the counts from before it.
TEST_F(GameOverSceneTest, GoToMenuOpensTheMenuAndReadsTheBalances) {
  OpenAfterARunOf(12);
  game.api->virtualCurrency = {{"GM", 41}, {"DV", 2}};
  const int readsBefore = game.api->inventoryRequests;
  ASSERT_TRUE(Press("GoToMenu"));
  game.Frame();
  EXPECT_EQ(game.runtime.Scenes().ActiveName(), "Menu");
  EXPECT_EQ(game.api->inventoryRequests, readsBefore + 1);
  game.Frame();
  EXPECT_EQ(UserSettingsRepository::Instance().UserData.gems, 41);
}

}  // namespace
}  // namespace torchward
