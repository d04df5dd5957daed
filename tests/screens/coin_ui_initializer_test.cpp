// The wallet labels: which amount the coin label shows, the gem label left alone on the
// game-over screen, and the labels following the wallet; and the run's coin counter.
#include "screens/widgets/coin_ui_initializer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui/label.h"
#include "profile/coin_manager.h"
#include "profile/user_settings_repository.h"
#include "screens/run/run_coins_label.h"
#include "support/game_fixture.h"

namespace torchward {
namespace {

using testing::GameFixture;

// Runs the wallet and run-coin labels inside a live scene and compares their text with known
// amounts. Open loads a scene and then sets the profile, after which a test creates labels in the
// active scene and attaches the component under test. Text is checked both right after attaching
// and after a frame, because the first write and later updates are separate behaviours.
class CoinLabelsTest : public ::testing::Test {
 protected:
  CoinLabelsTest() {
    // The builders are empty because the tests create their own nodes; the scene's name alone is
    // what tells the game-over case apart.
    game.runtime.Scenes().Register("GameOver", [](engine::Scene&) {});
    game.runtime.Scenes().Register("HeroSelect", [](engine::Scene&) {});
  }

  void Open(const std::string& scene) {
    game.runtime.Scenes().LoadScene(scene);
    game.Frame();
    // Setting the amounts on every call gives each table case the same start. The three values
    // differ, so a label showing the wrong one is caught.
    UserData& profile = UserSettingsRepository::Instance().UserData;
    profile.coins = 250;
    profile.gems = 9;
    profile.coinsLastRound = 31;
  }
  engine::Label& NewLabel(const char* name, const char* text) {
    return game.runtime.ActiveScene().CreateNode(name).AddComponent<engine::Label>(text);
  }

  GameFixture game;
};

TEST_F(CoinLabelsTest, TheCoinLabelShowsTheChosenAmountAndTheGemsOffTheGameOverScreen) {
  struct Case {
    const char* scene;
    bool global;
    bool lastRound;
    const char* coins;
    const char* gems;
  };
  // With both flags set the global amount wins, 250 rather than 31; with neither, the coin label
  // keeps its "old" text while the gems are still written.
  const Case cases[] = {
      {"HeroSelect", true, false, "250", "9"}, {"HeroSelect", true, true, "250", "9"},
      {"HeroSelect", false, true, "31", "9"},  {"HeroSelect", false, false, "old", "9"},
      {"GameOver", true, false, "250", "old"}, {"GameOver", false, true, "31", "old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.scene << " global " << c.global << " last round " << c.lastRound);
    Open(c.scene);
    engine::Label& coins = NewLabel("Coins", "old");
    engine::Label& gems = NewLabel("Gems", "old");
    coins.GetNode().AddComponent<CoinUiInitializer>(&coins.GetNode(), &gems, c.global, c.lastRound);
    EXPECT_EQ(coins.Text(), c.coins) << "written as it comes to life";
    EXPECT_EQ(gems.Text(), c.gems);
    game.Frame();
    EXPECT_EQ(coins.Text(), c.coins);
    EXPECT_EQ(gems.Text(), c.gems);
  }
}

TEST_F(CoinLabelsTest, TheLabelsFollowTheWalletInTheNextFrame) {
  Open("HeroSelect");
  engine::Node& wallet = game.runtime.ActiveScene().CreateNode("Wallet");
  // The holder carries no label itself, so the component has to find the one on its child node,
  // unlike the table test, where the label's own node is passed.
  engine::Node& holder = game.runtime.ActiveScene().CreateNode("CoinsHolder", &wallet);
  auto& coins =
      game.runtime.ActiveScene().CreateNode("Amount", &holder).AddComponent<engine::Label>();
  engine::Label& gems = NewLabel("Gems", "");
  wallet.AddComponent<CoinUiInitializer>(&holder, &gems, true, false);
  CoinManager::Instance().ModifyUserCoins(-50);
  CoinManager::Instance().ModifyUserGems(3);
  // The changes reach the labels during this frame: 250 - 50 = 200 coins and 9 + 3 = 12 gems.
  game.Frame();
  EXPECT_EQ(coins.Text(), "200") << "the label below the holder";
  EXPECT_EQ(gems.Text(), "12");
}

TEST_F(CoinLabelsTest, TheRunCounterShowsTheRunsCoinsEveryFrame) {
  Open("HeroSelect");
  engine::Label& counter = NewLabel("RunCoins", "");
  counter.GetNode().AddComponent<RunCoinsLabel>();
  // Shows 0 although the profile holds 250, so the counter reads the run's coins, not the wallet;
  // they then add up, 12 + 5 = 17.
  EXPECT_EQ(counter.Text(), "0");
  CoinManager::Instance().AddCoins(12);
  game.Frame();
  EXPECT_EQ(counter.Text(), "12");
  CoinManager::Instance().AddCoins(5);
  game.Frame();
  EXPECT_EQ(counter.Text(), "17");
}

}  // namespace
}  // namespace torchward
