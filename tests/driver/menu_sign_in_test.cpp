// The backend account's panels on the real menu, as the driver sees and works them: the
// version banner, the display-name panel and its message box, and the state's "account".
#include <gtest/gtest.h>

#include <string>

#include "menu_test_support.h"
#include "profile/user_settings_repository.h"

namespace torchward {
namespace {

class MenuSignInTest : public testing::MenuFixture {
 protected:
  void OpenUnnamedMenu() {
    // Undoes the fixture's named player; it must come before the menu opens, or the name panel
    // stays away.
    Run("profile registeredPlayfabName false");
    OpenMenu();
  }
  nlohmann::json Account() { return State()["screen"]["account"]; }
};

TEST_F(MenuSignInTest, AFirstStartChecksTheVersionWhileTheNamePanelWaits) {
  // The version 1.0 is accepted here, so the Problem text must never reach the banner; the next
  // test asks for 1.1 and gets it.
  game.api->titleData = {{"VersionAnd", "1.0"}, {"Problem", "Update the game"}};
  OpenUnnamedMenu();
  EXPECT_EQ(Account(), (nlohmann::json{{"signedIn", false},
                                       {"playFabId", ""},
                                       {"versionPanel", "Checking your Torchward version..."},
                                       {"namePanel", true}}));
  Run("frames 4");
  EXPECT_EQ(Account(), (nlohmann::json{{"signedIn", true},
                                       {"playFabId", "TEST-PLAYER"},
                                       {"versionPanel", nullptr},
                                       {"namePanel", true}}));
  EXPECT_GE(game.api->inventoryRequests, 1);
}

TEST_F(MenuSignInTest, AnotherVersionKeepsTheBannerWithTheProblem) {
  game.api->titleData = {{"VersionAnd", "1.1"}, {"Problem", "Update the game"}};
  OpenMenu();
  Run("frames 4");
  EXPECT_EQ(Account()["versionPanel"], "Update the game");
  // The balances are read only once the version is accepted.
  EXPECT_EQ(game.api->inventoryRequests, 0);
  EXPECT_FALSE(Account()["namePanel"]) << "a named player sees no name panel";
}

TEST_F(MenuSignInTest, AnAcceptedNamePlaysTheTutorialOrOpensTheCalendar) {
  struct Case {
    bool tutorialDone;
    const char* scene;
    bool calendar;
  };
  for (const Case c : {Case{false, "Game", false}, Case{true, "Menu", true}}) {
    SCOPED_TRACE(c.tutorialDone);
    Run(std::string("profile tutorialDone ") + (c.tutorialDone ? "true" : "false"));
    // Takes the name away again, since the first case has already registered one.
    OpenUnnamedMenu();
    Run("frames 2");
    Run("type playerName Hildegard");
    Run("press RegisterName");
    Run("frames 2");
    // Only the last request is compared, because the sign-in makes requests of its own.
    EXPECT_EQ(game.api->accountRequests.back(), "UpdateUserTitleDisplayName Hildegard");
    EXPECT_EQ(State()["scene"], c.scene);
    if (c.calendar) {
      EXPECT_FALSE(Account()["namePanel"]);
      EXPECT_EQ(Shown("info"), "The name is avaliable");
      EXPECT_TRUE(HasPanel(State(), "DailyRewards")) << State()["panels"];
    }
    EXPECT_TRUE(UserSettingsRepository::Instance().UserData.registeredPlayfabName);
  }
}

TEST_F(MenuSignInTest, ClosingTheNamePanelBeforeANameWasAcceptedKeepsIt) {
  OpenUnnamedMenu();
  Run("frames 2");
  // No name has been accepted yet, so the panel stays and the message box says why.
  Run("press EscValidateName");
  EXPECT_TRUE(Account()["namePanel"]);
  EXPECT_EQ(Shown("info"), "You must check a valid name first");
  Run("press panelInfoOk");
  EXPECT_EQ(Shown("info"), "(hidden)");
}

TEST_F(MenuSignInTest, TheNamePanelSpeaksThePlayersLanguage) {
  struct Case {
    int language;
    const char* title;
    const char* check;
  };
  for (const Case c :
       {Case{1, "Choose your name", "Check name"}, Case{2, "Elige tu nombre", "Comprobar"}}) {
    Run("profile language " + std::to_string(c.language));
    OpenUnnamedMenu();
    EXPECT_EQ(Shown("panelNameTitle"), c.title);
    EXPECT_EQ(Caption("RegisterName"), c.check);
  }
}

}  // namespace
}  // namespace torchward
