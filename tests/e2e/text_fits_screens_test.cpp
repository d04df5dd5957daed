// Every screen and panel laid out in English and in Spanish with every hero, enemy, weapon and
// item record, measured with the window's own fonts: no text may stick out of its box or the
// screen, nor be cut inside a word.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "content/enemy_repository.h"
#include "driver/driver_test_support.h"
#include "e2e/text_box_check.h"
#include "screens/bestiary/bestiary_scene.h"
#include "screens/hero_select/hero_select_scene.h"
#include "screens/history/run_history.h"

namespace torchward {
namespace {

using Json = nlohmann::json;

// The names come back in file order. Json::parse throws when the file is missing or malformed, so
// a lost resource fails the test instead of giving an empty list.
std::vector<std::string> RecordNames(const char* file) {
  std::ifstream in(testing::ShippedResources() / file);
  const Json records = Json::parse(in);
  std::vector<std::string> names;
  for (const Json& record : records["gameData"]) {
    names.push_back(record["name"].get<std::string>());
  }
  return names;
}

// One test parameter: `code` goes into the profile's language setting, while `name` labels each
// misfit and ends the test's name.
struct Language {
  int code;
  const char* name;

  // GoogleTest finds this by argument lookup and prints the parameter as its name rather than as
  // raw bytes.
  friend void PrintTo(const Language& language, std::ostream* out) { *out << language.name; }
};

// Each test drives the game to a stop, calls one of the Look methods there, and ends with
// ExpectNoMisfits. Misfits are gathered rather than asserted at once, so one run lists them for
// all the stops it reached.
class TextFitsScreens : public testing::DriverFixture,
                        public ::testing::WithParamInterface<Language> {
 protected:
  void SetUp() override {
    // The account's sign-in is shared by every menu; each test starts signed out.
    PlayFabLogin::ResetSharedValues();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so nothing is judged without a
    // font to measure with.
    ASSERT_TRUE(check_.HasFont()) << "the window's font cannot be opened: " << TTF_GetError();
    RegisterRunScenes();
    // Open asserts that the named scene became active, so the names registered here must match the
    // ones the tests pass to it.
    game.runtime.Scenes().Register("HeroSelect", BuildHeroSelectScene);
    game.runtime.Scenes().Register("Bestiary", BuildBestiaryScene);
    Run("profile language " + std::to_string(GetParam().code));
    Run("profile tutorialDone true");
  }
  void TearDown() override { PlayFabLogin::ResetSharedValues(); }

  // Lets tweens and fades end, then checks what shows.
  void Look(const std::string& stop) {
    Run("wait 1.2");
    LookNow(stop);
  }
  // Names the stop after what the screen's state says it shows.
  void LookAtEntry(const std::string& what, const char* member) {
    // Waiting before the state is read makes the name in the report that of the entry being
    // measured. dump() prints the member whatever its JSON type, so a string keeps its quotes.
    Run("wait 1.2");
    LookNow(what + " " + State()["screen"][member].dump());
  }
  // Checks the scene as it stands, without waiting; the caller must have let it settle.
  void LookNow(const std::string& stop) {
    // Measured() is a running total over the whole test, so only its growth proves that this stop
    // had text. Without the comparison a blank screen would pass as having no misfits.
    const int before = check_.Measured();
    for (std::string& misfit : check_.Check(game.runtime.ActiveScene(), stop, GetParam().name)) {
      misfits_.push_back(std::move(misfit));
    }
    EXPECT_GT(check_.Measured(), before) << "no text shows at " << stop;
  }
  void Press(const std::string& button) { Run("press " + button); }
  // A failed assertion here returns from this helper only; the calling test goes on with the
  // failure recorded.
  void Open(const std::string& scene) {
    Run("scene " + scene);
    Run("frames 2");
    ASSERT_EQ(State()["scene"], scene);
  }
  // Has to be the last call of a test: misfits found by a later Look, or in a test that never gets
  // here, would not be reported.
  void ExpectNoMisfits() {
    std::string report;
    for (const std::string& misfit : misfits_) {
      report += misfit + "\n";
    }
    EXPECT_TRUE(misfits_.empty()) << misfits_.size() << " texts do not fit:\n" << report;
  }

  testing::TextBoxCheck check_;
  std::vector<std::string> misfits_;
};

TEST_P(TextFitsScreens, MenuAndItsPanels) {
  // With false the menu raises the display-name panel, as DisplayNamePanelOfAPlayerWithoutOne
  // relies on; true keeps it out of these stops.
  Run("profile registeredPlayfabName true");
  Open("Menu");
  Look("menu");
  // Each entry is a path of buttons pressed from a newly opened menu. Only the end of a path is
  // measured, so a panel passed on the way, such as OpenOptions, needs an entry of its own.
  const std::vector<std::vector<std::string>> panels{
      {"OpenOptions"},
      {"OpenOptions", "OpenLogin"},
      {"OpenOptions", "OpenRegister"},
      {"OpenOptions", "OpenRecovery"},
      {"OpenDailyRewards"},
      {"OpenDailyRewards", "ClaimPrize"},
      {"OpenHistory"},
      {"OpenStatistics"},
      {"OpenStatistics", "GetStatisticsWeekly"},
  };
  for (const std::vector<std::string>& presses : panels) {
    // Opening the menu again drops the panels of the previous path. The path OpenOptions,
    // OpenLogin is then reported as "menu > OpenOptions > OpenLogin".
    Open("Menu");
    std::string stop = "menu";
    for (const std::string& button : presses) {
      Press(button);
      stop += " > " + button;
    }
    Look(stop);
  }
  ExpectNoMisfits();
}

TEST_P(TextFitsScreens, LanguageChoiceOfAFreshProfile) {
  // Replaces the code that SetUp wrote to the profile, and must come before the menu opens.
  Run("profile language -1");
  Open("Menu");
  Look("menu, language choice");
  ExpectNoMisfits();
}

// The longest a display name may be, the biggest numbers a board and a run are likely to
// show, and the longest hero and enemy names.
TEST_P(TextFitsScreens, LeaderboardsAndFinishedRunsWithLongEntries) {
  game.api->leaderboard.clear();
  for (int place = 0; place < 12; ++place) {
    // Every row differs: the large number falls from 9999999 to 9999988, and the last one climbs
    // from 9990 to 10001, so the list holds both four-digit and five-digit values there.
    game.api->leaderboard.push_back(
        {"ID" + std::to_string(place), "Maximiliano Fernández 777", 9999999 - place, 9990 + place});
  }
  // The runs go into the history file of the game's own data folder before the menu is opened, and
  // the history panel is expected to list them.
  RunHistory history(game.DataFile("history.json"));
  for (const char* killer : {"Rotting Colossus", "Skeleton Warrior", "Spikes", "gave up"}) {
    history.Record({.hero = "Lord Shrekio",
                    .coins = 999999,
                    .turns = 99999,
                    .tier = 9,
                    .killedBy = killer,
                    .date = "2026-12-31T23:59:59Z"});
  }
  Run("profile registeredPlayfabName true");
  Open("Menu");
  Press("OpenStatistics");
  for (const char* tab : {"GetStatisticsRookieScore", "GetStatisticsWeekly", "GetStatisticsRecord",
                          "GetStatisticsRecordInMatch"}) {
    if (std::string(tab) == "GetStatisticsWeekly") {
      // The other boards list only a player who owns every enemy, bought once the menu is
      // open as a player would.
      std::vector<std::string> enemies;
      // The names are copied out first, so no command changes the game while the repository's list
      // is being walked.
      for (const EnemyRecord& enemy : EnemyRepository::Instance().Enemies) {
        enemies.push_back(enemy->name);
      }
      for (const std::string& enemy : enemies) {
        Run("profile enemiesBought + " + enemy);
      }
    }
    Run("frames 1");
    Press(tab);
    Run("frames 4");
    // An empty board would still show its titles and pass Look, so the long rows have to be there
    // before measuring counts for anything.
    ASSERT_FALSE(State()["screen"]["leaderboard"]["rows"].empty()) << tab;
    Look(std::string("menu > OpenStatistics > ") + tab + ", long names");
  }
  Press("CloseStatistics");
  Press("OpenHistory");
  Look("menu > OpenHistory, long entries");
  bool listed = false;
  // Look only proves that some text shows. Finding a recorded killer in a label proves that the
  // history entries were among the scene's texts.
  for (const engine::Node* node : game.runtime.ActiveScene().DrawOrder()) {
    const auto* label = node->GetComponent<engine::Label>();
    listed =
        listed || (label != nullptr && label->Text().find("Rotting Colossus") != std::string::npos);
  }
  EXPECT_TRUE(listed) << "the finished runs are not listed";
  ExpectNoMisfits();
}

TEST_P(TextFitsScreens, DisplayNamePanelOfAPlayerWithoutOne) {
  Run("profile registeredPlayfabName false");
  Open("Menu");
  Run("frames 4");
  // Makes sure the panel is up, since the plain menu would otherwise be measured in its place.
  ASSERT_TRUE(State()["screen"]["account"]["namePanel"]);
  Look("menu, display-name panel");
  ExpectNoMisfits();
}

TEST_P(TextFitsScreens, NewRunQuestionOverASavedRun) {
  // The run is started and left unfinished, which is what makes PlayGame ask its question
  // afterwards.
  Open("Game");
  Run("wait 1");
  Open("Menu");
  Press("PlayGame");
  Look("menu > PlayGame over a saved run");
  ExpectNoMisfits();
}

TEST_P(TextFitsScreens, HeroSelectionWithEveryHero) {
  const std::size_t heroes = RecordNames("heroes.json").size();
  // In the first pass "[]" is only a label and the fixture's profile stays as it is; the second
  // pass writes an upgrade entry for each hero.
  for (const char* owned : {"[]", "everything"}) {
    if (std::string(owned) == "everything") {
      Json upgrades = Json::array();
      for (const std::string& hero : RecordNames("heroes.json")) {
        upgrades.push_back({{"heroName", hero}, {"upgradeLevel", 10}});
      }
      Run("profile heroUpgrades " + upgrades.dump());
    }
    Open("HeroSelect");
    for (std::size_t i = 0; i < heroes; ++i) {
      // Measuring before pressing Next includes the hero shown on opening; as many rounds as there
      // are heroes then go once through the list.
      Look("hero selection: " + State()["screen"]["hero"].get<std::string>() + ", owned " + owned);
      Press("Next");
    }
  }
  ExpectNoMisfits();
}

TEST_P(TextFitsScreens, BestiaryWithEveryEnemyAndWeapon) {
  const std::size_t enemies = RecordNames("enemies.json").size();
  const std::size_t weapons = RecordNames("weapons.json").size();
  // The whole bestiary is walked twice, since an entry may show different text once it is bought.
  for (const bool bought : {false, true}) {
    if (bought) {
      Run("profile enemiesBought " + Json(RecordNames("enemies.json")).dump());
      Run("profile weaponsBought " + Json(RecordNames("weapons.json")).dump());
    }
    const std::string state = bought ? ", all bought" : "";
    Open("Bestiary");
    for (std::size_t i = 0; i < enemies; ++i) {
      LookAtEntry("bestiary" + state + ": enemy", "entry");
      Press("Next");
    }
    // Switches the same scene from enemies to weapons; both kinds are reported through the state's
    // "entry".
    Press("ChangeWeapon");
    for (std::size_t i = 0; i < weapons; ++i) {
      LookAtEntry("bestiary" + state + ": weapon", "entry");
      Press("Next");
    }
  }
  ExpectNoMisfits();
}

TEST_P(TextFitsScreens, RunWithCardsOfEveryRecord) {
  Open("Game");
  Run("hero health 99");
  const Json hero = State()["hero"]["pos"];
  std::vector<std::pair<int, int>> slots;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // Leaves out the hero's own cell. With the hero at [1,1], the eight others remain, from
      // (0,0) to (2,2) row by row.
      if (Json::array({row, col}) != hero) {
        slots.emplace_back(row, col);
      }
    }
  }
  const std::vector<std::pair<const char*, const char*>> kinds{
      {"enemy", "enemies.json"}, {"weapon", "weapons.json"}, {"item", "items.json"}};
  for (const auto& [kind, file] : kinds) {
    const std::vector<std::string> names = RecordNames(file);
    // Deals the records in batches of one board. With eight slots and ten names, the first round
    // deals names 0 to 7 and the second deals 8 and 9 into the first two slots.
    for (std::size_t first = 0; first < names.size(); first += slots.size()) {
      std::string dealt;
      for (std::size_t i = 0; i < slots.size() && first + i < names.size(); ++i) {
        // Builds commands such as "deal 0 2 enemy Skeleton Warrior 99": the name may hold spaces,
        // and the number comes last.
        Run("deal " + std::to_string(slots[i].first) + " " + std::to_string(slots[i].second) + " " +
            kind + " " + names[first + i] + " 99");
        dealt += (dealt.empty() ? "" : ", ") + names[first + i];
      }
      Look(std::string("run: ") + kind + " cards " + dealt);
    }
  }
  Press("GiveUp");
  Look("run > GiveUp");
  // Closed before the ability panel opens, so that each panel is measured by itself.
  Press("CloseGiveUp");
  Press("habilityButton");
  Look("run > habilityButton");
  Press("CloseAbilityPanel");
  ExpectNoMisfits();
}

TEST_P(TextFitsScreens, WeaponChoiceOfAnArmedHero) {
  Open("Game");
  Run("hero weapon Sword 3");
  const Json hero = State()["hero"]["pos"];
  const int row = hero[0].get<int>();
  // Picks a cell beside the hero in the same row that is always on the board: from column 0 it
  // takes 1, otherwise the one to the left, so [1,1] gives [1,0].
  const int col = hero[1].get<int>() == 0 ? 1 : hero[1].get<int>() - 1;
  Run("deal " + std::to_string(row) + " " + std::to_string(col) + " weapon Reaper Scythe 9");
  Run("tap " + std::to_string(row) + " " + std::to_string(col));
  Run("wait 1.5");
  // Without this check, a tap that did not bring up the choice would have the bare board measured
  // instead.
  ASSERT_NE(State()["panels"].dump().find("panelChooseWeapon"), std::string::npos)
      << State()["panels"];
  Look("run, weapon choice");
  ExpectNoMisfits();
}

TEST_P(TextFitsScreens, TutorialDialogueEverySentence) {
  Run("profile tutorialDone false");
  Open("Game");
  std::vector<std::string> sentences;
  // Ends when the dialogue is gone or shows a sentence already seen; 60 presses are the upper
  // limit should neither happen.
  for (int press = 0; press < 60; ++press) {
    // Typed a letter a frame: the longest sentence is whole by then.
    Run("wait 5");
    const engine::Node* text = game.runtime.ActiveScene().FindByName("DialogueText");
    const auto* label = text != nullptr ? text->GetComponent<engine::Label>() : nullptr;
    // The null test has to come first: `label` is null whenever `text` is, so `text` is not
    // dereferenced then.
    if (label == nullptr || !text->ActiveInHierarchy() ||
        std::find(sentences.begin(), sentences.end(), label->Text()) != sentences.end()) {
      break;
    }
    sentences.push_back(label->Text());
    // LookNow is enough because the wait at the top of the loop has already let the text settle.
    LookNow("run, tutorial sentence " + std::to_string(sentences.size()));
    Press("DisplayNextSentence");
  }
  // Guards against a loop that stopped at once, which would leave no misfits simply because little
  // was measured.
  EXPECT_GT(sentences.size(), 1u) << "the tutorial's dialogue did not go on";
  ExpectNoMisfits();
}

TEST_P(TextFitsScreens, GameOverScreen) {
  Open("Game");
  Run("runcoins 12345");
  Press("GiveUp");
  Press("StartDie");
  Run("wait 4");
  // The scene changes by itself after StartDie, so the wait must outlast that change.
  ASSERT_EQ(State()["scene"], "GameOver");
  Look("game over");
  ExpectNoMisfits();
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFitsScreens,
                         ::testing::Values(Language{1, "English"}, Language{2, "Spanish"}),
                         [](const ::testing::TestParamInfo<Language>& language) {
                           // Ends test names with the language, as in GameOverScreen/Spanish, in
                           // place of an index. GoogleTest needs these suffixes to be unique and
                           // made of letters, digits or underscores.
                           return std::string(language.param.name);
                         });

}  // namespace
}  // namespace torchward
