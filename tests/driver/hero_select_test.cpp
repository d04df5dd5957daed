// The hero selection screen through the driver on the shipped heroes: browsing with
// wrap-around, buying and upgrading in coins and in gems (with and without a backend), the
// caption and level the profile gives, selecting the next run's hero, and the ways out.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "driver/driver_test_support.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "screens/game_over/game_over_scene.h"
#include "screens/hero_select/hero_select_scene.h"
#include "screens/menu/menu_scene.h"
#include "screens/run/game_scene.h"
#include "services/offline_client_api.h"

namespace torchward {
namespace {

using Json = nlohmann::json;
using testing::StoredProfile;

// A hero's base health in the shipped content; the screen and the run add the upgrade level.
int BaseHealth(const std::string& hero) {
  // The shipped content is found from the fixtures folder, two levels up and then into resources,
  // so moving either folder breaks this path.
  std::ifstream file(std::filesystem::path(TORCHWARD_SHARED_FIXTURES).parent_path().parent_path() /
                     "resources" / "heroes.json");
  const Json heroes = Json::parse(file);
  for (const Json& record : heroes["gameData"]) {
    if (record["name"] == hero) {
      return record["health"].get<int>();
    }
  }
  // Records a failure and goes on with 0, so a misspelt hero shows up here as well as in the
  // comparison that used the number.
  ADD_FAILURE() << "no hero " << hero;
  return 0;
}

class HeroSelectTest : public testing::DriverFixture {
 protected:
  // The screens that can be reached from here must be registered before a script opens them. For
  // the Bestiary an empty scene will do, since the tests look no further than its name.
  void SetUp() override {
    game.runtime.Scenes().Register("Menu", BuildMenuScene);
    game.runtime.Scenes().Register("Game", BuildGameScene);
    game.runtime.Scenes().Register("GameOver", BuildGameOverScene);
    game.runtime.Scenes().Register("HeroSelect", BuildHeroSelectScene);
    game.runtime.Scenes().Register("Bestiary", [](engine::Scene&) {});
    Run("profile tutorialDone true");
  }
  // The scene is built in the frame after the request, so profile lines run before this call are
  // in place when the screen first reads them. Opening again gives a new screen, back on the first
  // hero.
  void Open() {
    Run("scene HeroSelect");
    Run("frames 1");
    ASSERT_EQ(State()["scene"], "HeroSelect");
  }
  // Browses and lets the change of hero finish.
  void Browse(const char* button, int times = 1) {
    // The arrows are switched off while the hero changes and come back after two frames. Without
    // those frames the next press of a series would be ignored, and "Next" twice would move one
    // hero.
    for (int i = 0; i < times; ++i) {
      Run(std::string("press ") + button);
      Run("frames 2");
    }
  }
  // Null when the screen has no such node, which the tests use to check that an icon is absent.
  engine::Node* Find(const char* name) { return game.runtime.ActiveScene().FindByName(name); }
  std::string Shown(const char* name) {
    engine::Node* node = Find(name);
    auto* label = node != nullptr ? node->GetComponent<engine::Label>() : nullptr;
    // The marker keeps a missing label apart from one whose text is empty.
    return label != nullptr ? label->Text() : "(none)";
  }
  bool Usable(const char* name) {
    engine::Node* node = Find(name);
    auto* button = node != nullptr ? node->GetComponent<engine::Button>() : nullptr;
    // A missing button counts as not usable, the same as one that is switched off.
    return button != nullptr && button->AcceptsClicks();
  }
  // A button's caption.
  std::string Caption(const char* name) {
    engine::Node* node = Find(name);
    engine::Node* label = node != nullptr ? node->FindChild("Label") : nullptr;
    return label != nullptr ? label->GetComponent<engine::Label>()->Text() : "(none)";
  }
  // This prints a state and so uses up the log; a test that wants log lines must take them from
  // the same state as the screen's values.
  Json Screen() { return State()["screen"]; }
  // Reads the saved file rather than the profile in memory, so a check on it shows that the change
  // was written.
  UserData Stored() const { return StoredProfile(game.DataFile("userData.bin")); }
};

// Before anything is spent the screen says what the offer gives, and for a hero not owned why
// it cannot be selected yet; the line follows the wallet.
TEST_F(HeroSelectTest, ThePreviewSaysWhatTheOfferGivesAndWhatIsMissing) {
  const std::string knightNext = "Upgrade to level 1: health " +
                                 std::to_string(BaseHealth("Knight")) + " \u2192 " +
                                 std::to_string(BaseHealth("Knight") + 1) + ".";
  Run("profile coins 40");
  Open();
  EXPECT_EQ(Shown("heroName"), "Knight");
  // The first upgrade costs 100 and the wallet holds 40, which leaves 60 to find.
  EXPECT_EQ(Shown("heroPreview"), knightNext + " You need 60 more coins.");
  Run("profile coins 100");
  // The line is brought up to date by a frame, not by the profile command itself.
  Run("frames 1");
  EXPECT_EQ(Shown("heroPreview"), knightNext);
  EXPECT_EQ(Caption("Select"), "Select");
  Browse("Next");
  EXPECT_FALSE(Usable("Select"));
  EXPECT_EQ(Caption("Select"), "Not owned") << "the button says why it does nothing";
  // HalfOrc costs 300 and the wallet holds 100, so 200 are missing. The health is the base plus
  // one because buying a hero already brings level 1.
  EXPECT_EQ(Shown("heroPreview"), "Not yours yet: buy it to play it (" +
                                      std::to_string(BaseHealth(Shown("heroName")) + 1) +
                                      " health). You need 200 more coins.");
}

TEST_F(HeroSelectTest, OpensOnTheFirstHeroWithWhatAFreshProfileOwns) {
  // The selected hero is made a different one from the first, so that opening on Knight cannot be
  // mistaken for opening on the selection.
  Run("profile currentHero HalfOrc");
  Run("profile heroUpgrades [{\"heroName\":\"Knight\",\"upgradeLevel\":0},"
      "{\"heroName\":\"HalfOrc\",\"upgradeLevel\":2}]");
  Open();
  EXPECT_EQ(Screen(), Json::parse(R"({"hero":"Knight","precedence":0,"price":100,
      "currency":"coins","level":0,"owned":true,"selected":false,"focus":"Previous"})"))
      << "precedence 0 whichever hero is selected";
  EXPECT_EQ(Shown("upgradeText"), "Upgrade");
  EXPECT_EQ(Shown("herolevelText"), "Level\n0");
  EXPECT_EQ(Shown("heroHealth"), std::to_string(BaseHealth("Knight")));
  EXPECT_EQ(Shown("upgradeCostText"), "100");
  EXPECT_EQ(Shown("heroWeapon"), "Weapon: Sword");
  EXPECT_NE(Shown("heroInfoHabilityDescription"), "");
  EXPECT_EQ(Find("heroImage")->GetComponent<engine::Image>()->Sprite(), "Sprites/Heroes/knight");
  EXPECT_EQ(Find("CurrentHero")->GetComponent<engine::Image>()->Sprite(), "Sprites/Heroes/half_orc")
      << "the next run's hero";
  // One currency icon is present at a time, the one for the shown hero's price.
  EXPECT_NE(Find("CoinAmountIcon"), nullptr);
  EXPECT_EQ(Find("GemAmountIcon"), nullptr);
  EXPECT_TRUE(Usable("Select"));
  EXPECT_TRUE(Usable("UpgradeHero"));
}

TEST_F(HeroSelectTest, BrowsingWrapsBothWaysAndIgnoresPressesWhileTheHeroChanges) {
  Open();
  Browse("Previous");
  EXPECT_EQ(Screen()["precedence"], 12) << "from 0 to the highest";
  EXPECT_EQ(Screen()["hero"], "Hungry Hofman");
  Browse("Next");
  EXPECT_EQ(Screen()["hero"], "Knight") << "from the highest to 0";

  // One press that counts and two that must not: if the second "Next" were taken, the screen would
  // end on Wizard instead of HalfOrc.
  Run("press Next");
  EXPECT_FALSE(Usable("Next")) << "switched off until the new hero shows";
  Run("press Next");
  Run("press Previous");
  Run("frames 1");
  EXPECT_EQ(Screen()["hero"], "HalfOrc");
  EXPECT_FALSE(Usable("Previous"));
  Run("frames 1");
  EXPECT_TRUE(Usable("Previous"));
  EXPECT_TRUE(Usable("Next"));
}

TEST_F(HeroSelectTest, AHeroNotOwnedIsBoughtWithEnoughCoinsOnly) {
  // One coin below the price of 300, to test the boundary from both sides: 299 buys nothing, 300
  // buys and leaves 0.
  Run("profile coins 299");
  Open();
  Browse("Next");
  EXPECT_EQ(Screen(), Json::parse(R"({"hero":"HalfOrc","precedence":1,"price":300,
      "currency":"coins","level":0,"owned":false,"selected":false,"focus":"Previous"})"));
  EXPECT_EQ(Shown("upgradeText"), "Buy");
  EXPECT_FALSE(Usable("Select"));
  // The button stays usable without the money; the purchase itself is what checks the wallet.
  EXPECT_TRUE(Usable("UpgradeHero"));

  Run("press UpgradeHero");
  Run("frames 1");
  EXPECT_EQ(Screen()["owned"], false) << "one coin short";
  EXPECT_EQ(State()["profile"]["coins"], 299);
  EXPECT_EQ(Shown("WalletCoins"), "299");

  Run("profile coins 300");
  Run("press UpgradeHero");
  Run("frames 1");
  EXPECT_EQ(Screen()["owned"], true);
  // Buying gives level 1 rather than 0, so the price moves on to 350 and the health gains its
  // first point.
  EXPECT_EQ(Screen()["level"], 1);
  EXPECT_EQ(Screen()["price"], 350) << "the next entry of the price table";
  EXPECT_EQ(Shown("upgradeText"), "Upgrade");
  EXPECT_EQ(Shown("herolevelText"), "Level\n1");
  EXPECT_EQ(Shown("heroHealth"), std::to_string(BaseHealth("HalfOrc") + 1))
      << "one health point from the first level";
  EXPECT_TRUE(Usable("Select"));
  EXPECT_EQ(Shown("WalletCoins"), "0") << "exactly enough";
  EXPECT_EQ(Stored().coins, 0);
  // A bought hero is added at the end of the list, behind the Knight the profile already had.
  EXPECT_EQ(Stored().heroUpgrades.back(), (HeroUpgrades{"HalfOrc", 1}));
}

// A gem hero is paid at once from the profile's gems; the backend's balance is asked to follow
// and is not waited for. Without a backend the request fails: it is only logged, the backend's
// balance (the one the next currency read brings back) is untouched, and the purchase stands.
TEST_F(HeroSelectTest, AGemHeroIsPaidLocallyAndTheBackendIsAskedToFollow) {
  // The offline turn has to come second: it replaces the client service, and nothing in the loop
  // puts the recording backend back.
  for (const bool online : {true, false}) {
    SCOPED_TRACE(online ? "with a backend" : "offline");
    // Made anew in each turn, so the sign-in is forgotten at the end of one and set again for the
    // next.
    const testing::SignedInAndReconciled signedIn(*game.api);
    if (!online) {
      game.runtime.Services().Provide<ClientApi>(
          std::make_shared<OfflineClientApi>(game.runtime.Queue()));
    }
    // The first turn buys Zumbi, so ownership is set back here; otherwise the second would meet an
    // upgrade instead of a purchase.
    Run("profile heroUpgrades [{\"heroName\":\"Knight\",\"upgradeLevel\":0}]");
    Run("profile gems 29");
    Open();
    // From Knight at precedence 0, the first step back wraps to the highest and four more lead to
    // Zumbi.
    Browse("Previous", 5);
    ASSERT_EQ(Screen()["hero"], "Zumbi");
    EXPECT_EQ(Screen()["currency"], "gems");
    EXPECT_EQ(Screen()["price"], 30);
    EXPECT_EQ(Find("CoinAmountIcon"), nullptr);
    EXPECT_NE(Find("GemAmountIcon"), nullptr);

    State();  // empties the log
    const std::size_t asked = game.api->currencyRequests.size();
    Run("press UpgradeHero");
    Run("frames 1");
    EXPECT_EQ(Screen()["owned"], false) << "29 gems do not pay 30";
    // The refusal happens before the backend is involved: the count of requests is the same as
    // before the press.
    EXPECT_EQ(game.api->currencyRequests.size(), asked) << "nothing asked";

    Run("profile gems 30");
    Run("press UpgradeHero");
    Run("frames 1");
    // Taken once and kept, because a second state would come without the log lines checked below.
    const Json state = State();
    EXPECT_EQ(state["screen"]["owned"], true);
    EXPECT_EQ(state["screen"]["price"], 35);
    EXPECT_EQ(state["profile"]["gems"], 0);
    EXPECT_EQ(Stored().gems, 0);
    const Json& log = state["log"];
    const bool bought = std::find(log.begin(), log.end(), "Hero bought") != log.end();
    const bool waits = std::find(log.begin(), log.end(),
                                 "The change of GM waits for the next sign-in") != log.end();
    EXPECT_EQ(bought, online) << log;
    EXPECT_EQ(waits, !online) << log << ": offline, the move is owed to the next sign-in";
    if (online) {
      // The whole list is compared, so this also shows that the purchase sent one request and the
      // refused press none.
      EXPECT_EQ(game.api->currencyRequests, (std::vector<std::string>{"GM-30"}));
    }
  }
}

TEST_F(HeroSelectTest, AHeroUpgradesUpToLevelTwentyOneAndNoFurther) {
  Run("profile coins 5000");
  // One level below the highest, so a single upgrade reaches the limit.
  Run("profile heroUpgrades [{\"heroName\":\"Knight\",\"upgradeLevel\":20}]");
  Open();
  EXPECT_EQ(Shown("upgradeText"), "Upgrade");
  EXPECT_EQ(Screen()["price"], 1250) << "the last entry serves every higher level";
  Run("press UpgradeHero");
  Run("frames 1");
  EXPECT_EQ(Screen()["level"], 21);
  EXPECT_EQ(Shown("upgradeText"), "Max level");
  EXPECT_EQ(Shown("heroHealth"), std::to_string(BaseHealth("Knight") + 21));
  EXPECT_FALSE(Usable("UpgradeHero"));
  EXPECT_TRUE(Usable("Select"));
  Run("press UpgradeHero");
  Run("frames 1");
  // Two presses but one payment, 5000 - 1250 = 3750: at the highest level the second press does
  // nothing.
  EXPECT_EQ(State()["profile"]["coins"], 5000 - 1250);

  Browse("Next");
  EXPECT_EQ(Shown("upgradeText"), "Buy");
  EXPECT_TRUE(Usable("UpgradeHero")) << "usable again for a hero for sale";
}

TEST_F(HeroSelectTest, SelectingSavesTheHeroFadesOutAndTheNextRunPlaysIt) {
  // Wizard is owned at level 3, which the run at the end must add to the base health.
  Run("profile heroUpgrades [{\"heroName\":\"Knight\",\"upgradeLevel\":0},"
      "{\"heroName\":\"Wizard\",\"upgradeLevel\":3}]");
  Open();
  Browse("Next", 2);
  ASSERT_EQ(Screen()["hero"], "Wizard");
  EXPECT_EQ(Screen()["selected"], false);
  Run("press Select");
  // The press steps no frame, so the choice is on disk before the fade begins and does not depend
  // on its end.
  EXPECT_EQ(Stored().currentHero, "Wizard") << "saved at once";
  EXPECT_EQ(Screen()["selected"], true);
  Run("wait 0.1");
  const float alpha = Find("HeroSelect")->GetComponent<engine::CanvasGroup>()->Alpha();
  EXPECT_LT(alpha, 1.0f);
  EXPECT_GT(alpha, 0.0f);
  // The waits add up: 0.1 seconds is mid-fade, 0.25 still shows this screen, and by 0.35 the menu
  // is open. A change to the fade's length has to keep the switch between the last two.
  Run("wait 0.15");
  EXPECT_EQ(State()["scene"], "HeroSelect");
  Run("wait 0.1");
  EXPECT_EQ(State()["scene"], "Menu");

  Run("scene Game");
  Run("frames 1");
  const Json hero = State()["hero"];
  EXPECT_EQ(hero["name"], "Wizard");
  EXPECT_EQ(hero["maxHealth"], BaseHealth("Wizard") + 3) << "with its upgrades";
}

TEST_F(HeroSelectTest, AHeroForSaleCannotBeSelected) {
  Open();
  Browse("Next");
  Run("press Select");
  // Well past the 0.35 seconds within which a real selection reaches the menu, so a fade started
  // by mistake would show.
  Run("wait 1");
  EXPECT_EQ(State()["scene"], "HeroSelect");
  EXPECT_EQ(Stored().currentHero, "Knight");
}

TEST_F(HeroSelectTest, TheWaysOutOpenTheBestiaryAtOnceAndTheMenuAfterTheFade) {
  Open();
  Run("press LoadBestiary");
  // A single frame is enough, since this way out has no fade.
  Run("frames 1");
  EXPECT_EQ(State()["scene"], "Bestiary");

  Open();
  Run("press BackToMainMenu");
  Run("wait 0.25");
  EXPECT_EQ(State()["scene"], "HeroSelect");
  // Still zero after 0.25 seconds: the balances are not asked for at the press but when the screen
  // is left, and then once.
  EXPECT_EQ(game.api->inventoryRequests, 0);
  Run("wait 0.1");
  EXPECT_EQ(State()["scene"], "Menu");
  EXPECT_EQ(game.api->inventoryRequests, 1) << "the balances are read again on the way";
}

TEST_F(HeroSelectTest, TheScreenSpeaksTheProfilesLanguage) {
  // Set before the screen opens, so its texts are built in this language; browsing then shows that
  // later captions follow it too.
  Run("profile language 2");
  Open();
  EXPECT_EQ(Shown("upgradeText"), "Mejorar");
  EXPECT_EQ(Shown("herolevelText"), "Nivel\n0");
  Browse("Next");
  EXPECT_EQ(Shown("upgradeText"), "Comprar");
}

// A click lands on the controls where the window draws them, and the keys reach them too.
TEST_F(HeroSelectTest, TheControlsAnswerClicksAndKeys) {
  Open();
  // "Next" sits at the right edge, level with the portrait's centre.
  Run("click 506 350");
  // Two frames for the change of hero, as in Browse.
  Run("frames 2");
  EXPECT_EQ(Screen()["hero"], "HalfOrc");

  // From the first control, Right moves to "Next"; Enter presses it.
  Run("key right");
  // Given straight to the runtime's input, which steps no frame by itself; the frames below let
  // the screen see the key and finish the change from HalfOrc to Wizard.
  game.runtime.GetInput().PressKey(engine::Key::kEnter);
  Run("frames 3");
  EXPECT_EQ(Screen()["hero"], "Wizard");
}

}  // namespace
}  // namespace torchward
