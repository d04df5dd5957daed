// The wallet over the small fixture world (four enemies; a fresh profile unlocks three):
// run counters, the end of a run with its announcement, and the stored amounts.
#include "profile/coin_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "content/enemy_repository.h"
#include "profile/user_settings_repository.h"
#include "support/game_fixture.h"

namespace torchward {
namespace {

using testing::ContentFixture;
using testing::GameFixture;
using testing::ReadBytes;
using testing::StoredProfile;

class CoinManagerTest : public ::testing::Test {
 protected:
  CoinManagerTest() {
    holder.UserData.coins = 120;
    holder.UserData.gems = 10;
    holder.UserData.coinsLastRound = 9;
    holder.Save();
    saved = ReadBytes(game.DataFile("userData.bin")).value_or("");
  }

  bool SavedSinceSetUp() const { return ReadBytes(game.DataFile("userData.bin")) != saved; }
  UserData Stored() const { return StoredProfile(game.DataFile("userData.bin")); }

  GameFixture game{ContentFixture("small")};
  UserSettingsRepository& holder = UserSettingsRepository::Instance();
  CoinManager& wallet = CoinManager::Instance();
  std::string saved;
};

TEST_F(CoinManagerTest, ARunWithNothingGatheredChangesAndPostsNothing) {
  wallet.SaveCoins();
  EXPECT_EQ(holder.UserData.coins, 120);
  EXPECT_EQ(holder.UserData.gems, 10);
  EXPECT_EQ(holder.UserData.coinsLastRound, 9);
  EXPECT_TRUE(game.announced.bankedRuns.empty());
  EXPECT_FALSE(SavedSinceSetUp());
}

// The main leaderboards take the run only from a player who has unlocked every enemy.
TEST_F(CoinManagerTest, TheRunsCoinsGoToTheProfileAndTheLeaderboards) {
  struct Case {
    std::vector<std::string> unlocked;
    std::vector<std::string> posts;
  };
  const Case cases[] = {
      {{"Goblin", "Cakky", "Snukka", "Minotaur"}, {"37/all"}},
      {{"Goblin", "Cakky", "Snukka"}, {"37/rookie"}},
      // Unlocked names the file does not hold do not count.
      {{"Goblin", "Cakky", "Snukka", "Chest"}, {"37/rookie"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.unlocked));
    holder.UserData.enemiesBought = c.unlocked;
    EnemyRepository::Instance().FillEnemiesPlayerList();
    game.announced.bankedRuns.clear();
    const int coinsBefore = holder.UserData.coins;
    wallet.AddCoins(30);
    wallet.AddCoins(7);
    wallet.SaveCoins();
    EXPECT_EQ(holder.UserData.coinsLastRound, 37);
    EXPECT_EQ(holder.UserData.coins, coinsBefore + 37);
    EXPECT_EQ(wallet.GetCurrentCoins(), 0);
    EXPECT_EQ(game.announced.bankedRuns, c.posts);
    EXPECT_FALSE(SavedSinceSetUp()) << "the caller saves";
    // A second end of the same run has nothing left to move.
    game.announced.bankedRuns.clear();
    wallet.SaveCoins();
    EXPECT_EQ(holder.UserData.coins, coinsBefore + 37);
    EXPECT_TRUE(game.announced.bankedRuns.empty());
  }
}

TEST_F(CoinManagerTest, GemsAloneMoveWithoutPosting) {
  wallet.AddGems(2);
  wallet.SaveCoins();
  EXPECT_EQ(holder.UserData.gems, 12);
  EXPECT_EQ(wallet.GetCurrentGems(), 0);
  EXPECT_EQ(holder.UserData.coinsLastRound, 9) << "unchanged by a run without coins";
  EXPECT_EQ(holder.UserData.coins, 120);
  EXPECT_TRUE(game.announced.bankedRuns.empty());
}

TEST_F(CoinManagerTest, ChangingTheStoredWalletSavesAndAnnouncesTheSave) {
  holder.UserData.coins = 120;
  holder.UserData.gems = 10;

  wallet.ModifyUserCoins(-50);
  EXPECT_EQ(wallet.GetUserDataCoins(), 70);
  EXPECT_EQ(Stored().coins, 70);

  holder.UserData.coins = 500;
  wallet.ModifyUserGems(-3);
  EXPECT_EQ(wallet.GetUserDataGems(), 7);
  EXPECT_EQ(Stored().gems, 7);
  EXPECT_EQ(Stored().coins, 500);

  wallet.ModifyUserGems(5);
  wallet.ModifyUserCoins(-600);  // the callers check prices; the wallet does not
  EXPECT_EQ(Stored().gems, 12);
  EXPECT_EQ(Stored().coins, -100);
  EXPECT_EQ(wallet.GetCurrentCoins(), 0) << "the run counters are not touched";
  const int saves = game.announced.saves;
  wallet.ModifyUserCoins(1);
  EXPECT_EQ(game.announced.saves, saves + 1);
}

TEST_F(CoinManagerTest, RunCountersLeaveTheProfileAlone) {
  wallet.AddCoins(5);
  wallet.AddCoins(5);
  wallet.AddGems(1);
  EXPECT_EQ(wallet.GetCurrentCoins(), 10);
  EXPECT_EQ(wallet.GetCurrentGems(), 1);
  EXPECT_EQ(holder.UserData.coins, 120);
  EXPECT_EQ(holder.UserData.gems, 10);
  EXPECT_FALSE(SavedSinceSetUp());

  // A new screen has a new wallet whose run counters start at 0.
  game.NextScreen();
  EXPECT_EQ(CoinManager::Instance().GetCurrentCoins(), 0);
  EXPECT_EQ(CoinManager::Instance().GetCurrentGems(), 0);
  EXPECT_EQ(CoinManager::Instance().GetUserDataCoins(), 120);
  EXPECT_EQ(CoinManager::Instance().GetCoinsLastRound(), 9);
}

// The counters never wrap round to a debt (or a fortune).
TEST_F(CoinManagerTest, AmountsStopAtTheEdgesOfTheirRange) {
  wallet.AddCoins(INT_MAX);
  wallet.AddCoins(INT_MAX);
  EXPECT_EQ(wallet.GetCurrentCoins(), INT_MAX);
  wallet.SaveCoins();
  EXPECT_EQ(holder.UserData.coins, INT_MAX);
  wallet.ModifyUserGems(INT_MIN);
  wallet.ModifyUserGems(INT_MIN);
  EXPECT_EQ(holder.UserData.gems, INT_MIN);
}

}  // namespace
}  // namespace torchward
