// The main menu through the driver: the language choice of a fresh profile, the ways to the
// other screens, the daily gem video offline and online, and the menu's panels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/hero_repository.h"
#include "driver/menu_test_support.h"
#include "engine/input.h"
#include "engine/runtime.h"
#include "profile/user_settings_repository.h"
#include "screens/menu/menu_manager.h"
#include "services/offline_client_api.h"
#include "support/game_fixture.h"

namespace torchward {
namespace {

using Json = nlohmann::json;
using testing::StoredProfile;

class MenuSceneTest : public testing::MenuFixture {
 protected:
  // Reads the profile back from its file, so a choice held only in memory does not count as saved.
  int StoredLanguage() { return StoredProfile(game.DataFile("userData.bin")).language; }
  // Opens the menu with a daily video count and lets the video button see a video is ready.
  void OpenMenuWithVideos(int count) {
    Run("profile language 1");
    // A static value shared by all menus, so it is set before the menu opens; the fixture resets
    // it before and after each test.
    PlayFabLogin::dailyVideoCount = count;
    OpenMenu();
    Run("wait 1");
  }
};

TEST_F(MenuSceneTest, AFreshProfileChoosesItsLanguageOnceAndSpanishSwitchesTheCatalogues) {
  OpenMenu();
  Json state = State();
  EXPECT_TRUE(HasPanel(state, "languageUI"));
  // -1 means that no language has been chosen yet; until then the captions are English.
  EXPECT_EQ(state["screen"]["language"], -1);
  EXPECT_EQ(Caption("PlayGame"), "Play");

  Run("press SelectLanguage2");
  state = State();
  EXPECT_FALSE(HasPanel(state, "languageUI"));
  EXPECT_EQ(state["screen"]["language"], 2);
  EXPECT_EQ(StoredLanguage(), 2) << "saved";
  EXPECT_EQ(Caption("PlayGame"), "Jugar") << "the menu speaks it at once";
  EXPECT_TRUE(
      HeroRepository::Instance().GetCurrentActiveHero()->description.starts_with("Un caballero"))
      << "the catalogues were filled again in Spanish";

  // Opens the menu a second time, where the choice has to come from the profile instead of the
  // button press.
  OpenMenu();
  EXPECT_FALSE(HasPanel(State(), "languageUI")) << "a chosen language is not asked again";
  EXPECT_EQ(Caption("PlayGame"), "Jugar");
}

TEST_F(MenuSceneTest, EnglishIsSavedAsCodeOne) {
  OpenMenu();
  Run("press SelectLanguage1");
  EXPECT_EQ(StoredLanguage(), 1);
  EXPECT_FALSE(HasPanel(State(), "languageUI"));
  EXPECT_FALSE(
      HeroRepository::Instance().GetCurrentActiveHero()->description.starts_with("Un caballero"));
}

TEST_F(MenuSceneTest, TheLanguagePanelShowsOnTheMenuOnly) {
  // Other screens may carry a MenuManager with a language panel of their own.
  const auto withPanel = [](engine::Scene& scene) {
    engine::Node& panel = scene.CreateNode("languageUI");
    panel.SetTag("Panel");
    panel.SetActive(false);
    scene.CreateNode("Menu").AddComponent<MenuManager>().languageUI = engine::MakeRef(panel);
  };
  for (const char* screen : {"GameOver", "HeroSelect", "Bestiary"}) {
    SCOPED_TRACE(screen);
    // Registered under the same names as the fixture's empty HeroSelect and Bestiary, so these
    // screens now carry a manager.
    game.runtime.Scenes().Register(screen, withPanel);
    Run(std::string("scene ") + screen);
    Run("frames 2");
    EXPECT_FALSE(HasPanel(State(), "languageUI"));
  }
}

TEST_F(MenuSceneTest, EachWayLeadsToItsScreenAndTheShopsReadTheBalancesFirst) {
  struct Case {
    const char* control;
    const char* screen;
    int balanceReads;
  };
  const Case cases[] = {
      {"PlayGame", "Game", 0},
      {"GoToHeroSelect", "HeroSelect", 1},
      {"GoToBestiaryScene", "Bestiary", 1},
  };
  Run("profile language 1");
  Run("profile tutorialDone true");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    OpenMenu();
    // The counter runs on from case to case, and opening the menu may read balances too, so only
    // the requests made after this point are counted.
    const int readsBefore = game.api->inventoryRequests;
    Run(std::string("press ") + c.control);
    Run("frames 1");
    EXPECT_EQ(State()["scene"], c.screen);
    EXPECT_EQ(game.api->inventoryRequests - readsBefore, c.balanceReads);
  }
}

TEST_F(MenuSceneTest, EnterPlays) {
  Run("profile language 1");
  Run("profile tutorialDone true");
  OpenMenu();
  // Goes to the input directly instead of through a driver press, so the menu has to notice the
  // key itself during the next frames.
  game.runtime.GetInput().PressKey(engine::Key::kEnter);
  Run("frames 2");
  EXPECT_EQ(State()["scene"], "Game");
}

TEST_F(MenuSceneTest, TheMusicSwitchStopsAndRestartsTheMusicAcrossScreens) {
  Run("profile language 1");
  Run("profile tutorialDone true");
  OpenMenu();
  EXPECT_EQ(State()["screen"]["musicOn"], true);
  // The switch is a pair of buttons with only the useful one on show: SoundOff while the music
  // plays, SoundOn while it is silent.
  EXPECT_EQ(Shown("SoundOn"), "(hidden)");
  Run("press SoundOff");
  EXPECT_FALSE(audio->playing);
  EXPECT_EQ(State()["screen"]["musicOn"], false);
  EXPECT_EQ(Shown("SoundOff"), "(hidden)");
  EXPECT_NE(Shown("SoundOn"), "(hidden)");

  // Leaves for the run and comes back, since a newly opened menu could start the music again.
  Run("press PlayGame");
  Run("frames 1");
  OpenMenu();
  EXPECT_FALSE(audio->playing) << "the music stays off on the next screens";
  EXPECT_EQ(Shown("SoundOff"), "(hidden)");
  Run("press SoundOn");
  EXPECT_TRUE(audio->playing);
  EXPECT_EQ(State()["screen"]["musicOn"], true);
  EXPECT_EQ(Shown("SoundOn"), "(hidden)");
}

TEST_F(MenuSceneTest, WithNoDailyVideoLeftTheVideoButtonIsHiddenAndGainGemsDoesNothing) {
  // The fixture's videos are ready at all times, so the count of zero is what hides the button.
  OpenMenuWithVideos(0);
  EXPECT_EQ(Shown("GainGems"), "(hidden)");
  EXPECT_EQ(State()["screen"]["dailyVideos"], 0);
  // A press on the hidden button must not reach the video service either.
  Run("press GainGems");
  Run("frames 2");
  EXPECT_EQ(videos->shown, 0);
}

TEST_F(MenuSceneTest, TheCounterReadsTheDailyVideoCount) {
  OpenMenuWithVideos(3);
  EXPECT_EQ(Shown("amountVideo"), "x3");
  EXPECT_EQ(State()["screen"]["dailyVideos"], 3);
}

// "x3" counts videos: the button says so, and what one video pays, in either language.
TEST_F(MenuSceneTest, TheVideoButtonSaysWhatAVideoPaysAndThatTheCountIsOfVideos) {
  const struct {
    int language;
    const char* videosLeft;
  } cases[] = {{1, "videos left"}, {2, "vídeos hoy"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    PlayFabLogin::dailyVideoCount = 3;
    Run("profile language " + std::to_string(c.language));
    OpenMenu();
    // The number comes from the constant that sets the reward, so a caption with an amount of its
    // own fails as soon as the constant changes.
    EXPECT_NE(Caption("GainGems").find(std::to_string(MenuManager::kGemsPerVideo)),
              std::string::npos)
        << Caption("GainGems");
    EXPECT_EQ(Shown("VideosLeftCaption"), c.videosLeft);
    EXPECT_EQ(Shown("amountVideo"), "x3");
  }
}

TEST_F(MenuSceneTest, OfflineAWatchedDailyVideoCostsNothingAndShowsNothing) {
  // Provided before the menu opens, so that the reward meets a backend that refuses it.
  game.runtime.Services().Provide<ClientApi>(
      std::make_shared<OfflineClientApi>(game.runtime.Queue()));
  Run("profile gems 12");
  OpenMenuWithVideos(3);
  Run("press GainGems");
  Run("frames 3");
  // The video does play to its end; it is the reward that is refused, so the gems stay at 12 and
  // the count at 3.
  EXPECT_EQ(videos->shown, 1);
  const Json state = State();
  EXPECT_EQ(state["screen"]["popup"], nullptr) << "a not-signed-in refusal is not shown";
  EXPECT_EQ(state["screen"]["dailyVideos"], 3);
  EXPECT_EQ(Shown("amountVideo"), "x3");
  EXPECT_EQ(state["profile"]["gems"], 12);
}

TEST_F(MenuSceneTest, AWatchedDailyVideoGivesTenGemsUsesOneVideoAndSaysSo) {
  // Signed in and reconciled, so the moves go at once.
  game.api->titleData = {{"VersionAnd", "1.0"}};
  // Both balances are what the test expects to see at the end: 22 gems and 2 videos.
  game.api->virtualCurrency = {{"GM", 22}, {"DV", 2}};
  OpenMenuWithVideos(3);
  Run("press GainGems");
  // The video's answer is posted to the main thread's queue, so frames have to pass before the
  // reward can be sent and shown.
  Run("frames 4");
  // The order counts: the gems are given first, then the video is used up.
  EXPECT_EQ(game.api->currencyRequests, (std::vector<std::string>{"GM+10", "DV-1"}));
  Json state = State();
  EXPECT_EQ(state["screen"]["popup"], "+10 Gems");
  EXPECT_TRUE(HasPanel(state, "MenuInfoPopup"));
  EXPECT_EQ(state["screen"]["dailyVideos"], 2);
  EXPECT_EQ(Shown("amountVideo"), "x2");
  EXPECT_EQ(state["profile"]["gems"], 22) << "the backend's balance is the authority";
  EXPECT_EQ(Shown("WalletGems"), "22");

  Run("press MenuInfoPopupOk");
  state = State();
  EXPECT_EQ(state["screen"]["popup"], nullptr);
  EXPECT_FALSE(HasPanel(state, "MenuInfoPopup"));
}

TEST_F(MenuSceneTest, ASkippedDailyVideoGivesNothing) {
  // Set before the press, because Show copies the result when it is called.
  videos->result = ShowResult::Skipped;
  OpenMenuWithVideos(3);
  Run("press GainGems");
  Run("frames 4");
  // An empty list covers both moves: no gems are given and no video is used up.
  EXPECT_TRUE(game.api->currencyRequests.empty());
  EXPECT_EQ(State()["screen"]["popup"], nullptr);
}

TEST_F(MenuSceneTest, TheRanksButtonOpensTheLeaderboardsAndCloseHidesThem) {
  Run("profile language 1");
  OpenMenu();
  Run("press OpenStatistics");
  EXPECT_TRUE(HasPanel(State(), "panelStatistics"));
  EXPECT_EQ(Caption("GetStatisticsWeekly"), "Weekly") << "its tabs are shown";
  Run("press CloseStatistics");
  EXPECT_FALSE(HasPanel(State(), "panelStatistics"));
}

TEST_F(MenuSceneTest, TheFootButtonsOpenTheCalendarAndTheHistory) {
  const std::pair<const char*, const char*> ways[] = {{"OpenDailyRewards", "DailyRewards"},
                                                      {"OpenHistory", "panelHistory"}};
  Run("profile language 1");
  for (const auto& [control, panel] : ways) {
    SCOPED_TRACE(control);
    OpenMenu();
    // Checks that the panel is closed on each fresh menu, so the press is what opens it.
    EXPECT_FALSE(HasPanel(State(), panel));
    Run(std::string("press ") + control);
    Run("frames 1");
    EXPECT_TRUE(HasPanel(State(), panel));
  }
}

}  // namespace
}  // namespace torchward
