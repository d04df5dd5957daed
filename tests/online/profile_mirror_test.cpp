// The backend account listening to the profile: saves pushed while signed in once the remote
// copy is reconciled, and a banked run's coins posted to the leaderboards that fit the player.
#include "online/profile_mirror.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/enemy_repository.h"
#include "online/playfab_login.h"
#include "online/profile_lineage.h"
#include "profile/coin_manager.h"
#include "profile/user_data_json.h"
#include "profile/user_settings_repository.h"
#include "support/game_fixture.h"

namespace torchward {
namespace {

using testing::ContentFixture;
using testing::GameFixture;

class ProfileMirrorTest : public ::testing::Test {
 protected:
  ProfileMirrorTest() {
    PlayFabLogin::ResetSharedValues();
    InstallProfileMirror(game.runtime);
  }
  ~ProfileMirrorTest() override { PlayFabLogin::ResetSharedValues(); }

  GameFixture game{ContentFixture("small")};
};

TEST_F(ProfileMirrorTest, ASaveWhileSignedInAndReconciledPushesTheJsonFormOnce) {
  UserSettingsRepository& holder = UserSettingsRepository::Instance();
  holder.Save();
  EXPECT_TRUE(game.api->userDataRequests.empty()) << "not signed in";
  game.api->loggedIn = true;
  holder.Save();
  EXPECT_TRUE(game.api->userDataRequests.empty()) << "the remote copy is not reconciled yet";

  PlayFabLogin::reconciledPlayFabId = "TEST-PLAYER";
  holder.UserData.coins = 77;
  game.log.Clear();
  holder.Save();
  ASSERT_EQ(game.api->userDataRequests.size(), 1u);
  const auto& data = game.api->userDataRequests[0].Data;
  ASSERT_EQ(data.size(), 3u);
  EXPECT_EQ(data.at("UserDataLine"), LoadProfileLineage(game.dataDir.Path()).line);
  ASSERT_TRUE(data.contains("UserData"));
  EXPECT_EQ(data.at("UserData"), holder.UserDataToString());
  EXPECT_EQ(UserDataFromJson(*data.at("UserData")).coins, 77);
  // Only a save that changed what the player owns counts a revision: the holder's first save,
  // and the one here that changed the coins.
  EXPECT_EQ(data.at("UserDataRevision"), "2");
  EXPECT_TRUE(game.log.Lines().empty()) << "the push does not wait for its answer";
  game.Frame();
  EXPECT_EQ(game.log.Texts(), (std::vector<std::string>{"Successfully updated user data"}));
  EXPECT_TRUE(game.api->statisticsRequests.empty());
}

// The main leaderboards take the run only from a player who has unlocked every enemy.
TEST_F(ProfileMirrorTest, ABankedRunPostsToTheLeaderboardsThatFitThePlayer) {
  struct Case {
    std::vector<std::string> unlocked;
    std::vector<std::string> posts;
  };
  const Case cases[] = {
      {{"Goblin", "Cakky", "Snukka", "Minotaur"},
       {"WeeklyCoins=37", "RecordCoins=37", "RecordCoinsInMatch=37"}},
      {{"Goblin", "Cakky", "Snukka"}, {"RookieScore=37"}},
  };
  UserSettingsRepository& holder = UserSettingsRepository::Instance();
  CoinManager& wallet = CoinManager::Instance();
  // A post made before a sign-in, or before the account's copy is reconciled, waits for it.
  game.api->loggedIn = true;
  PlayFabLogin::reconciledPlayFabId = "TEST-PLAYER";
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.unlocked));
    holder.UserData.enemiesBought = c.unlocked;
    EnemyRepository::Instance().FillEnemiesPlayerList();
    game.api->statisticsRequests.clear();
    wallet.AddCoins(37);
    wallet.SaveCoins();
    EXPECT_EQ(game.api->PostedStatistics(), c.posts);
    for (const auto& request : game.api->statisticsRequests) {
      EXPECT_EQ(request.Statistics.size(), 1u) << "one statistic per post";
    }
    game.api->statisticsRequests.clear();
    wallet.SaveCoins();
    EXPECT_TRUE(game.api->statisticsRequests.empty()) << "nothing left to post";
  }
}

}  // namespace
}  // namespace torchward
