// The menu's options panel and rating prompt through the driver: volumes heard at once and kept
// in the settings file, the effects volume carried to the next screen, the video stand-in
// switched off, a damaged settings file, and when the rating prompt asks.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "driver/menu_test_support.h"
#include "engine/prefs.h"
#include "screens/history/run_history.h"
#include "screens/menu/rating_prompt.h"
#include "services/audio_manager.h"
#include "services/sponsored_video_service.h"
#include "support/game_fixture.h"

namespace torchward {
namespace {

using Json = nlohmann::json;

// Works the options panel and the rating prompt by driver commands, then compares what the menu
// reports, what the audio and video services hold, and what lies on disk. Settings and rating data
// are prepared before OpenMenu, because opening the menu is the step that takes them up. The
// rating tests seed the earlier app starts and finished runs through Remember, then answer the
// prompt and read the prefs. RatingAnswerTest repeats one such round for each of the three
// answers.
class MenuOptionsTest : public testing::MenuFixture {
 protected:
  // The fixture's SetUp goes first, since it registers the screens and services. A chosen language
  // keeps the language panel of a fresh profile away, and code 1 makes the captions English.
  void SetUp() override {
    MenuFixture::SetUp();
    Run("profile language 1");
  }
  // The settings as the running menu reports them; StoredSettings gives the file's side, so a test
  // can tell a value in use from a value kept.
  Json Settings() { return State()["screen"]["settings"]; }
  Json StoredSettings() {
    const std::optional<std::string> text = testing::ReadBytes(SettingsFile());
    // Parsing without exceptions gives a discarded value for broken text, and a missing file gives
    // null, so neither case throws here.
    return text ? Json::parse(*text, nullptr, false) : Json(nullptr);
  }
  std::filesystem::path SettingsFile() { return game.DataFile(SettingsStore::kFileName); }
  void Press(const char* control, int times) {
    for (int i = 0; i < times; ++i) {
      Run(std::string("press ") + control);
    }
  }
  // Asks the manager that is current at the moment of the call, which matters once the screen has
  // changed.
  float EffectsVolume() { return AudioManager::Instance().EffectsVolume(); }
};

TEST_F(MenuOptionsTest, VolumesMoveInTenthsAreHeardAtOnceAndAreKept) {
  OpenMenu();
  Run("press OpenOptions");
  EXPECT_TRUE(HasPanel(State(), "panelOptions"));
  EXPECT_EQ(Shown("MusicVolumeValue"), "60%") << "the music under the effects at first";
  EXPECT_FLOAT_EQ(audio->musicVolume, 0.6f);
  Press("MusicVolumeUp", 1);
  EXPECT_FLOAT_EQ(audio->musicVolume, 0.7f);
  EXPECT_EQ(Shown("MusicVolumeValue"), "70%");
  // Effects start at 1.0, so four steps of a tenth give 0.6.
  Press("EffectsVolumeDown", 4);
  EXPECT_FLOAT_EQ(EffectsVolume(), 0.6f);
  EXPECT_EQ(Shown("EffectsVolumeValue"), "60%");
  EXPECT_FLOAT_EQ(Settings()["musicVolume"].get<float>(), 0.7f);
  EXPECT_FLOAT_EQ(StoredSettings()["musicVolume"].get<float>(), 0.7f);
  EXPECT_FLOAT_EQ(StoredSettings()["effectsVolume"].get<float>(), 0.6f);

  // From 0.7, five steps up would reach 1.2; the volume has to stop at 1.0.
  Press("MusicVolumeUp", 5);
  EXPECT_FLOAT_EQ(audio->musicVolume, 1.0f) << "no louder than as recorded";
  // Switching the sound off and on must not fall back to the opening 0.6.
  Run("press SoundOff");
  Run("press SoundOn");
  EXPECT_FLOAT_EQ(audio->musicVolume, 1.0f) << "the music comes back at the player's volume";
  // From 0.6, nine steps down would reach -0.3; the volume has to stop at 0.
  Press("EffectsVolumeDown", 9);
  EXPECT_FLOAT_EQ(EffectsVolume(), 0.0f) << "no quieter than silent";
  EXPECT_EQ(Shown("EffectsVolumeValue"), "0%");
  Run("press CloseOptions");
  EXPECT_FALSE(HasPanel(State(), "panelOptions"));
}

TEST_F(MenuOptionsTest, TheStoredSettingsTakeEffectWhenTheMenuOpens) {
  // All three values differ from the defaults of 0.6, 1.0 and on, so a menu that ignored the file
  // would fail.
  testing::WriteBytes(SettingsFile(),
                      R"({"musicVolume": 0.4, "effectsVolume": 0.2, "videosEnabled": false})");
  OpenMenu();
  EXPECT_FLOAT_EQ(audio->musicVolume, 0.4f);
  EXPECT_FLOAT_EQ(EffectsVolume(), 0.2f);
  // The label is not found while the panel is closed, which shows that the volumes apply without
  // the panel being opened.
  EXPECT_EQ(Shown("MusicVolumeValue"), "(hidden)");
  Run("press OpenOptions");
  EXPECT_EQ(Shown("MusicVolumeValue"), "40%");
  EXPECT_EQ(Caption("ToggleVideos"), "Off");
}

TEST_F(MenuOptionsTest, TheEffectsVolumeFollowsThePlayerToTheNextScreen) {
  Run("profile tutorialDone true");
  OpenMenu();
  Run("press OpenOptions");
  Press("EffectsVolumeDown", 5);
  Run("press CloseOptions");
  Run("press PlayGame");
  Run("frames 2");
  // Stops the test if the run did not open: the menu already plays effects at 0.5, so the next
  // check would pass there without proving anything.
  ASSERT_EQ(State()["scene"], "Game");
  EXPECT_FLOAT_EQ(EffectsVolume(), 0.5f) << "the run's own effect player";
}

TEST_F(MenuOptionsTest, VideosSwitchedOffAreNeverReadyAndTheChoiceIsKept) {
  // Takes the place of the fixture's video service, which is ready at all times and has no switch
  // to look at.
  auto sponsored = std::make_shared<SponsoredVideoService>(game.runtime, true);
  game.runtime.Services().Provide<RewardedVideoService>(sponsored);
  OpenMenu();
  Run("press OpenOptions");
  EXPECT_EQ(Caption("ToggleVideos"), "On");
  Run("press ToggleVideos");
  EXPECT_FALSE(sponsored->Enabled());
  EXPECT_EQ(Caption("ToggleVideos"), "Off");
  EXPECT_EQ(StoredSettings()["videosEnabled"], false);
  EXPECT_EQ(Settings()["videosEnabled"], false);
  Run("press ToggleVideos");
  EXPECT_TRUE(sponsored->Enabled());
}

// The last good settings stand in for a damaged file, which is kept aside; with none, the
// defaults are heard and the file waits, untouched, for the player to mend it.
TEST_F(MenuOptionsTest, ADamagedSettingsFileGivesWayToTheLastGoodSettings) {
  // The text breaks off inside a number, so it cannot be parsed as JSON.
  const std::string damaged = "{\"musicVolume\": 0.";
  const std::string good = "{\"musicVolume\": 0.2, \"videosEnabled\": false}";
  testing::WriteBytes(game.DataFile("settings.json.good"), good);
  testing::WriteBytes(SettingsFile(), damaged);
  OpenMenu();
  EXPECT_FLOAT_EQ(audio->musicVolume, 0.2f);
  EXPECT_FLOAT_EQ(Settings()["musicVolume"].get<float>(), 0.2f);
  EXPECT_EQ(Settings()["videosEnabled"], false);
  // The good copy is written back over the settings file byte for byte, beyond being used in
  // memory.
  EXPECT_EQ(testing::ReadBytes(SettingsFile()), good);
  // The name of the kept file goes on after this prefix, so the folder is searched for it, and its
  // bytes must be the damaged ones.
  bool keptAside = false;
  for (const auto& entry : std::filesystem::directory_iterator(game.dataDir.Path())) {
    if (entry.path().filename().string().starts_with("settings.json.damaged-")) {
      keptAside = testing::ReadBytes(entry.path()) == damaged;
    }
  }
  EXPECT_TRUE(keptAside);
  EXPECT_EQ(testing::CountLinesStartingWith(game.log, "Settings file"), 1u);
}

TEST_F(MenuOptionsTest, ADamagedSettingsFileWithNoGoodCopyIsLeftAsItIs) {
  const std::string damaged = "{\"musicVolume\": 0.";
  testing::WriteBytes(SettingsFile(), damaged);
  OpenMenu();
  EXPECT_FLOAT_EQ(audio->musicVolume, 0.6f);
  EXPECT_FLOAT_EQ(Settings()["musicVolume"].get<float>(), 0.6f);
  EXPECT_FLOAT_EQ(Settings()["effectsVolume"].get<float>(), 1.0f);
  EXPECT_EQ(Settings()["videosEnabled"], true);
  Run("press OpenOptions");
  // A change is the moment when the file could be overwritten. The volume goes from 0.6 to 0.7 in
  // the audio output, while the damaged bytes stay and no second log line appears.
  Press("MusicVolumeUp", 1);
  EXPECT_FLOAT_EQ(audio->musicVolume, 0.7f) << "heard for this session";
  EXPECT_EQ(testing::ReadBytes(SettingsFile()), damaged);
  EXPECT_EQ(testing::CountLinesStartingWith(game.log, "Settings file"), 1u);
}

TEST_F(MenuOptionsTest, TheLanguageCanBeChangedOnTheOptionsPanel) {
  OpenMenu();
  Run("press OpenOptions");
  Run("press SelectLanguage2");
  EXPECT_EQ(State()["profile"]["language"], 2);
  EXPECT_TRUE(HasPanel(State(), "panelOptions")) << "the panel stays";
  // The title and the switch belong to the panel and PlayGame to the menu around it, so the whole
  // screen has to change language.
  EXPECT_EQ(Shown("OptionsTitle"), "Opciones");
  EXPECT_EQ(Caption("ToggleVideos"), "Sí");
  EXPECT_EQ(Caption("PlayGame"), "Jugar");
}

class RatingPromptTest : public testing::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    Run("profile language 1");
  }
};

TEST_F(RatingPromptTest, TheFourthAppStartAfterThreeRunsAsksOnceAndNoMeansNeverAgain) {
  // Remember sets the starts before this one: opening the menu makes three into four, and three
  // finished runs are enough.
  Remember(3, 3);
  OpenMenu();
  EXPECT_TRUE(HasPanel(State(), "RatingPrompt"));
  EXPECT_EQ(prefs->GetInt(RatingPrompt::kAppStartsKey), 4);
  Run("press RateNever");
  const Json state = State();
  EXPECT_FALSE(HasPanel(state, "RatingPrompt"));
  EXPECT_EQ(state["log"], Json::array({"Popup Closed -> Resume Game"}));
  EXPECT_EQ(prefs->GetString(RatingPrompt::kAnswerKey), "never");

  // The same app start opens its menu again, so the count stays at 4 instead of going to 5.
  OpenMenu();
  EXPECT_FALSE(HasPanel(State(), "RatingPrompt"));
  EXPECT_EQ(prefs->GetInt(RatingPrompt::kAppStartsKey), 4) << "one app start, however many menus";
}

TEST_F(RatingPromptTest, TheFirstSessionsAreNeverAsked) {
  // Two starts and this one make three, one too few. Nine runs are plenty, so only the starts can
  // hold the prompt back.
  Remember(2, 9);
  OpenMenu();
  EXPECT_FALSE(HasPanel(State(), "RatingPrompt"));
  EXPECT_EQ(prefs->GetInt(RatingPrompt::kAppStartsKey), 3);
}

TEST_F(RatingPromptTest, ThePlayerMustHaveFinishedThreeRuns) {
  // The other way round: there are starts enough, but two runs are one too few.
  Remember(5, 2);
  OpenMenu();
  EXPECT_FALSE(HasPanel(State(), "RatingPrompt"));
  // Remember adds to the history file, so one more run makes 2 + 1 = 3. The starts are set to 6,
  // the number the first opening had already reached from 5.
  Remember(6, 1);
  OpenMenu();
  EXPECT_TRUE(HasPanel(State(), "RatingPrompt")) << "the third run, back on the menu";
}

// A button of the prompt and the word the prefs keep for it.
struct Answer {
  const char* control;
  const char* remembered;
};

class RatingAnswerTest : public RatingPromptTest, public ::testing::WithParamInterface<Answer> {};

TEST_P(RatingAnswerTest, EachAnswerClosesThePromptAndIsRemembered) {
  Remember(3, 3);
  OpenMenu();
  ASSERT_TRUE(HasPanel(State(), "RatingPrompt"));
  Run(std::string("press ") + GetParam().control);
  const Json state = State();
  EXPECT_FALSE(HasPanel(state, "RatingPrompt"));
  EXPECT_EQ(prefs->GetString(RatingPrompt::kAnswerKey), GetParam().remembered);
  // Whatever the answer, the start at which the prompt appeared is kept: 3 + 1 = 4.
  EXPECT_EQ(prefs->GetInt(RatingPrompt::kShownAtStartKey), 4);
  EXPECT_EQ(testing::CountLinesStartingWith(game.log, "Popup Closed -> Resume Game"), 1u);
}

// The control's name becomes part of the test's name, so it must be unique and hold only
// characters that GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Answers, RatingAnswerTest,
                         ::testing::Values(Answer{"RateNow", "rated"}, Answer{"RateLater", "later"},
                                           Answer{"RateNever", "never"}),
                         [](const auto& answer) { return std::string(answer.param.control); });

}  // namespace
}  // namespace torchward
