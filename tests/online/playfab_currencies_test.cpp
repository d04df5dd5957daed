// The gem and daily video currencies on the backend: a balance read overwriting the local gems
// and refreshing the menu's counter, the daily video's two moves, the messages a failure shows
// on the menu, and an offline backend whose refusals cost the player nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/pending_backend_calls.h"
#include "online/playfab_login.h"
#include "profile/user_settings_repository.h"
#include "services/offline_client_api.h"
#include "support/game_fixture.h"

namespace torchward {
namespace {

using testing::GameFixture;
using testing::StoredProfile;

// The login keeps its values in static members that outlive a test, so they are reset before and
// after each one. The game fixture is a member, so it already exists when the constructor body
// registers an empty "Menu" scene.
class PlayFabCurrenciesTest : public ::testing::Test {
 protected:
  PlayFabCurrenciesTest() {
    PlayFabLogin::ResetSharedValues();
    game.runtime.Scenes().Register("Menu", [](engine::Scene&) {});
  }
  ~PlayFabCurrenciesTest() override { PlayFabLogin::ResetSharedValues(); }

  // Opens the menu with its two hooks recorded.
  PlayFabLogin& OpenMenu() {
    // The login is fetched after the load and one frame, and the hooks are set last, so menuInits
    // and popups count just what a test does after the menu is open.
    game.runtime.Scenes().LoadScene("Menu");
    game.Frame();
    PlayFabLogin& login = PlayFabLogin::Instance();
    login.menuInit = [this] { ++menuInits; };
    login.writePopUpPanel = [this](const std::string& text) { popups.push_back(text); };
    return login;
  }
  // Signed in and reconciled: a currency move goes to the backend at once.
  void SignedIn() {
    // Both values are needed: an account that is signed in but not yet reconciled still has its
    // moves held back.
    game.api->loggedIn = true;
    PlayFabLogin::reconciledPlayFabId = "TEST-PLAYER";
  }
  void GoOffline() {
    // Call this before OpenMenu: opening the menu signs in, and that sign-in has to meet the
    // offline backend.
    game.runtime.Services().Provide<ClientApi>(
        std::make_shared<OfflineClientApi>(game.runtime.Queue()));
  }
  // Reads the profile back from disk, so a test can tell gems that were saved from gems changed
  // only in memory.
  int StoredGems() { return StoredProfile(game.DataFile("userData.bin")).gems; }

  GameFixture game;
  int menuInits = 0;
  std::vector<std::string> popups;
};

TEST_F(PlayFabCurrenciesTest, ABalanceReadKeepsTheVideoCountRefreshesTheMenuAndOverwritesTheGems) {
  PlayFabLogin& login = OpenMenu();
  UserSettingsRepository::Instance().UserData.gems = 4;
  game.api->virtualCurrency = {{"GM", 25}, {"DV", 3}};
  login.GetCurrencys();
  // The call only sends the request, and the answer arrives with the next frame. Until then the
  // count is the 0 left by the reset.
  EXPECT_EQ(PlayFabLogin::dailyVideoCount, 0) << "not answered yet";
  game.Frame();
  EXPECT_EQ(PlayFabLogin::dailyVideoCount, 3);
  EXPECT_EQ(menuInits, 1);
  EXPECT_EQ(UserSettingsRepository::Instance().UserData.gems, 25);
  EXPECT_EQ(StoredGems(), 25) << "saved";
}

TEST_F(PlayFabCurrenciesTest, ABalanceReadOnAnotherScreenLeavesTheMenuAlone) {
  PlayFabLogin& login = PlayFabLogin::Instance();  // on "Test"
  // The hook is set here too, so a count of 0 means it was not called rather than that it was
  // missing.
  login.menuInit = [this] { ++menuInits; };
  game.api->virtualCurrency = {{"GM", 7}, {"DV", 2}};
  login.GetCurrencys();
  game.Frame();
  EXPECT_EQ(menuInits, 0);
  EXPECT_EQ(PlayFabLogin::dailyVideoCount, 2) << "the count is shared by every screen";
  EXPECT_EQ(UserSettingsRepository::Instance().UserData.gems, 7);
}

TEST_F(PlayFabCurrenciesTest, GemsAddedOnTheMenuShowTheConfirmationAndReadTheBalances) {
  PlayFabLogin& login = OpenMenu();
  SignedIn();
  login.AddGems(5);
  // The request is there before any frame has run, so the move went straight out instead of being
  // owed. An entry is the currency, the sign and the amount.
  EXPECT_EQ(game.api->currencyRequests, (std::vector<std::string>{"GM+5"}));
  game.Frame();
  EXPECT_EQ(popups, (std::vector<std::string>{"+5 Gems"})) << "the amount the prize gave";
  EXPECT_EQ(game.api->inventoryRequests, 1);
}

TEST_F(PlayFabCurrenciesTest, GemsAddedElsewhereShowNothingAndReadNothing) {
  PlayFabLogin& login = PlayFabLogin::Instance();
  SignedIn();
  // With the hook in place, an empty list shows that no message was attempted.
  login.writePopUpPanel = [this](const std::string& text) { popups.push_back(text); };
  login.AddGems(10);
  game.Frame();
  EXPECT_TRUE(popups.empty());
  EXPECT_EQ(game.api->inventoryRequests, 0);
}

TEST_F(PlayFabCurrenciesTest, AUsedDailyVideoReadsTheBalancesAgain) {
  PlayFabLogin& login = OpenMenu();
  SignedIn();
  game.api->virtualCurrency = {{"GM", 0}, {"DV", 2}};
  login.SubstractDV(1);
  EXPECT_EQ(game.api->currencyRequests, (std::vector<std::string>{"DV-1"}));
  // The first frame delivers the answer to the subtraction, which asks for the balances; the
  // second delivers those. The count then goes from the reset's 0 to the 2 in the balance, not to
  // a locally computed -1.
  game.Frame();
  EXPECT_EQ(game.api->inventoryRequests, 1);
  game.Frame();
  EXPECT_EQ(PlayFabLogin::dailyVideoCount, 2);
  EXPECT_EQ(menuInits, 1);
}

// Offline, a move waits for the next sign-in of the account it was made on, which sends it
// before the balance is read, so the read cannot undo it.
TEST_F(PlayFabCurrenciesTest, OfflineEveryMoveWaitsForTheNextSignInAndCostsNothing) {
  GoOffline();
  PlayFabLogin& login = OpenMenu();
  // Starting values that would show any local arithmetic: the moves below would turn 3 into 2 and
  // 12 into 22.
  PlayFabLogin::dailyVideoCount = 3;
  UserSettingsRepository::Instance().UserData.gems = 12;
  UserSettingsRepository::Instance().Save();
  login.AddGems(10);
  login.SubstractDV(1);
  login.GetCurrencys();
  game.Frame();
  game.Frame();
  EXPECT_EQ(PlayFabLogin::dailyVideoCount, 3);
  EXPECT_EQ(UserSettingsRepository::Instance().UserData.gems, 12);
  EXPECT_EQ(StoredGems(), 12);
  EXPECT_TRUE(popups.empty()) << "a not-signed-in refusal is not shown";
  EXPECT_EQ(menuInits, 0);
  // Four calls could have been refused, but only two reports appear, so the two moves were kept
  // without asking the backend.
  const std::vector<std::string> errors = game.log.Texts(engine::LogLevel::kError);
  EXPECT_EQ(std::count(errors.begin(), errors.end(),
                       OfflineClientApi::NotSignedIn().GenerateErrorReport()),
            2)
      << "each refusal is logged: the sign-in of the menu's opening and the balance read";
  // A new reader on the same folder proves the moves are on disk. Their account is empty because
  // nothing has been reconciled, and the used video is stored as -1.
  EXPECT_EQ(PendingBackendCalls(game.dataDir.Path()).Load().moves,
            (std::vector<PendingCurrencyMove>{{"GM", 10, ""}, {"DV", -1, ""}}))
      << "the moves wait, for the first account the profile meets";
}

TEST_F(PlayFabCurrenciesTest, AFailureShowsTheMessageItsCodeCallsForOnTheMenuOnly) {
  struct Case {
    int code;
    std::optional<std::string> shown;
  };
  // Some codes have a fixed text, others pass on the error's own message, and nullopt means the
  // player sees nothing.
  const Case cases[] = {
      {1001, "Account not found"},  {1006, "Email not avaliable"}, {1008, "Invalid password"},
      {1058, "Name not avaliable"}, {1002, "the service's words"}, {1303, "the service's words"},
      {1005, std::nullopt},         {1074, std::nullopt},
  };
  PlayFabLogin& login = OpenMenu();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // One login serves all cases, so an earlier message would otherwise count against the next
    // code.
    popups.clear();
    login.OnPlayFabError({400, "Failure", c.code, "the service's words"});
    if (c.shown) {
      EXPECT_EQ(popups, std::vector<std::string>{*c.shown});
    } else {
      EXPECT_TRUE(popups.empty());
    }
  }

  game.runtime.Scenes().LoadScene("Test");
  game.Frame();
  // The login is fetched again after the scene change and gets its own hook. Code 1001 did show a
  // message on the menu, so silence here comes from the screen and not from the code.
  PlayFabLogin& elsewhere = PlayFabLogin::Instance();
  elsewhere.writePopUpPanel = [this](const std::string& text) { popups.push_back(text); };
  popups.clear();
  elsewhere.OnPlayFabError({400, "AccountNotFound", 1001, "Account not found"});
  EXPECT_TRUE(popups.empty()) << "only the menu shows messages";
}

}  // namespace
}  // namespace torchward
