#include "screens/menu/menu_scene.h"

#include <exception>
#include <string>

#include "content/hero_repository.h"
#include "engine/life_token.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "online/playfab_login.h"
#include "profile/user_settings_repository.h"
#include "screens/account/playfab_login_panels.h"
#include "screens/calendar/daily_reward_window.h"
#include "screens/history/run_history_panel.h"
#include "screens/menu/audio_settings_keeper.h"
#include "screens/menu/grow_and_shrink.h"
#include "screens/menu/menu_info_popup.h"
#include "screens/menu/menu_manager.h"
#include "screens/menu/menu_nodes.h"
#include "screens/menu/menu_panels.h"
#include "screens/menu/menu_words.h"
#include "screens/menu/music_player.h"
#include "screens/menu/punch_scale_group.h"
#include "screens/menu/rating_prompt.h"
#include "screens/run/run_keeper.h"
#include "screens/widgets/keyboard_navigator.h"
#include "screens/widgets/screen_nodes.h"
#include "screens/widgets/screen_palette.h"
#include "screens/widgets/wallet_bar.h"
#include "services/audio_manager.h"
#include "services/rewarded_video_button.h"

namespace torchward {
namespace {

using engine::Button;
using engine::Node;
using engine::Scene;
using screen_nodes::Panel;
using screen_nodes::Picture;
using screen_nodes::Text;
using screen_nodes::WordButton;
using screen_nodes::WordText;

// A control that calls `operation` on the menu while it lives.
void Calls(Button& button, MenuManager& menu, void (MenuManager::*operation)()) {
  button.AddListener([menu = engine::MakeRef(menu), operation] {
    if (MenuManager* live = menu.Get()) {
      (live->*operation)();
    }
  });
}

// A control that shows a panel.
void Opens(Button& button, Node& panel) {
  button.AddListener([panel = engine::MakeRef(panel)] {
    if (Node* shown = panel.Get()) {
      shown->SetActive(true);
    }
  });
}

void BuildTitle(Scene& scene) {
  Panel(scene, "TitleBand", {0, -270}, {540, 240}, palette::kDusk);
  Text(scene, "Title", "Torchward", 76, palette::kFlame, {0, -300}, {520, 110}).SetBold(true);
  Panel(scene, "TitleRule", {0, -238}, {240, 4}, palette::kEmber);
  WordText(scene, "Subtitle", menu_words::kSubtitle, 26, palette::kMist, {0, -200}, {520, 40});
}

// The sprite of the profile's hero, or none when the catalogue does not know it.
std::string CurrentHeroSprite() {
  try {
    if (const HeroRecord hero = HeroRepository::Instance().GetCurrentActiveHero()) {
      return hero->sprite;
    }
  } catch (const std::exception&) {
    // A face-down card then stands in for the hero.
  }
  return "";
}

// Three cards fanned out; the middle one shows the hero of the next run.
void BuildCardFan(Scene& scene) {
  const std::string hero = CurrentHeroSprite();
  for (int i = -1; i <= 1; ++i) {
    Node& card = Panel(scene, "Card" + std::to_string(i + 2),
                       {static_cast<float>(i) * 132, -45 + static_cast<float>(i * i) * 14},
                       {116, 164}, palette::kCardBack);
    card.SetLocalEulerAngles({0, 0, static_cast<float>(i) * 9});
    Panel(scene, "Face", {0, 0}, {96, 144}, palette::kCardFace, &card);
    if (i == 0 && !hero.empty()) {
      Picture(scene, "CurrentHero", hero, {0, -6}, {88, 112}, &card);
      WordText(scene, "CurrentHeroCaption", menu_words::kYourHero, 18, palette::kMist, {0, 60},
               {96, 24}, &card);
    } else {
      Text(scene, "Mark", "?", 56, palette::kFlame.WithAlpha(0.8f), {0, 0}, {96, 144}, &card)
          .SetBold(true);
    }
  }
}

// The daily gem video: hidden while no video is left today.
void BuildDailyVideo(Scene& scene, MenuManager& menu) {
  // What a video pays, then how many are left today: "x3" is a count of videos, not of gems.
  Button& gainGems = WordButton(scene, "GainGems", menu_words::kFreeGems, {0, 300}, {400, 72},
                                palette::kEmber, nullptr, 24);
  Node& node = gainGems.GetNode();
  if (engine::Label* caption = screen_nodes::LabelOf(node)) {
    caption->GetNode().SetLocalPosition({-62, 0, 0});
    caption->GetNode().SetSize({250, 72});
  }
  Picture(scene, "GainGemsIcon", "Sprites/UI/gem", {82, 0}, {36, 36}, &node);
  WordText(scene, "VideosLeftCaption", menu_words::kVideosLeft, 14, palette::kNight, {152, -22},
           {90, 20}, &node);
  engine::Label& amount =
      Text(scene, "amountVideo", "x0", 26, engine::Color::White(), {152, 8}, {80, 36}, &node);
  amount.SetBold(true);
  auto& video = node.AddComponent<RewardedVideoButton>(&gainGems);
  video.onAdSuccess.push_back(MenuManager::RewardDailyVideo);
  Calls(gainGems, menu, &MenuManager::GainGems);
  menu.amountVideo = engine::MakeRef(amount);
  menu.videoButton = engine::MakeRef(video);
}

// The small round of controls at the foot of the screen.
struct FootControls {
  Button& daily;
  Button& history;
  Button& statistics;
  Button& options;
};

FootControls BuildFoot(Scene& scene, MenuManager& menu) {
  constexpr float kY = 410;
  constexpr float kStep = 106;
  constexpr engine::Vec2 kSize{98, 72};
  constexpr int kFont = 18;
  Button& soundOff = WordButton(scene, "SoundOff", menu_words::kMute, {-2 * kStep, kY}, kSize,
                                palette::kCardFace, nullptr, kFont);
  Button& soundOn = WordButton(scene, "SoundOn", menu_words::kMusic, {-2 * kStep, kY}, kSize,
                               palette::kCardFace, nullptr, kFont);
  Calls(soundOff, menu, &MenuManager::SoundOff);
  Calls(soundOn, menu, &MenuManager::SoundOn);
  menu.soundOffButton = engine::MakeRef(soundOff.GetNode());
  menu.soundOnButton = engine::MakeRef(soundOn.GetNode());
  const auto foot = [&](const char* name, LanguageWord word, float x) -> Button& {
    return WordButton(scene, name, word, {x, kY}, kSize, palette::kCardFace, nullptr, kFont);
  };
  return {foot("OpenDailyRewards", menu_words::kDaily, -kStep),
          foot("OpenHistory", menu_words::kHistory, 0),
          foot("OpenStatistics", menu_words::kRanks, kStep),
          foot("OpenOptions", menu_words::kOptions, 2 * kStep)};
}

// The main control breathes gently, so the eye finds it first.
void Breathes(Node& control) {
  auto& breath = control.AddComponent<GrowAndShrink>();
  breath._speed = 1.2f;
  breath._scaleCeiling = 1.04f;
  breath._scaleFloor = 0.97f;
}

// What outlives the screens: the first menu makes it, later ones find it.
void EnsureSurvivors(Scene& scene) {
  if (scene.Root().FindChild(AudioSettingsKeeper::kNodeName) == nullptr) {
    Node& keeper = scene.CreateNode(AudioSettingsKeeper::kNodeName);
    keeper.AddComponent<AudioSettingsKeeper>();
    keeper.SetSurvivesSceneChange(true);
  }
  // It marks its own node to survive.
  if (MusicPlayer::instance == nullptr) {
    scene.CreateNode("MusicPlayer").AddComponent<MusicPlayer>();
  }
}

}  // namespace

void BuildMenuScene(Scene& scene) {
  // The profile first: every word below is written in its language.
  UserSettingsRepository::Instance();
  scene.CreateNode("AudioManager").AddComponent<AudioManager>();
  EnsureSurvivors(scene);

  Panel(scene, "Background", {0, 0}, {540, 960}, palette::kNight);
  BuildWalletBar(scene);
  BuildTitle(scene);
  BuildCardFan(scene);

  Node& holder = scene.CreateNode("Menu");
  MenuManager& menu = holder.AddComponent<MenuManager>();
  // The first control of the screen is what Enter does: go on with the run the game was
  // closed in, when there is one, else play.
  if (SavedRunExists()) {
    Button& resume = WordButton(scene, "ContinueRun", menu_words::kContinue, {70, 110}, {260, 96},
                                palette::kButton);
    resume.AddListener([&scene] { ContinueSavedRun(scene.GetRuntime()); });
    Breathes(resume.GetNode());
    // A new run ends the saved one: asked first.
    Opens(WordButton(scene, "PlayGame", menu_words::kNewRun, {-150, 110}, {160, 96},
                     palette::kCardFace, nullptr, 30),
          menu_panels::BuildNewRunPanel(scene, menu));
  } else {
    Button& play =
        WordButton(scene, "PlayGame", menu_words::kPlay, {0, 110}, {300, 96}, palette::kButton);
    Calls(play, menu, &MenuManager::PlayGame);
    Breathes(play.GetNode());
  }
  Calls(WordButton(scene, "GoToHeroSelect", menu_words::kHeroes, {-135, 214}, {250, 76},
                   palette::kCardFace, nullptr, 30),
        menu, &MenuManager::GoToHeroSelect);
  Calls(WordButton(scene, "GoToBestiaryScene", menu_words::kBestiary, {135, 214}, {250, 76},
                   palette::kCardFace, nullptr, 30),
        menu, &MenuManager::GoToBestiaryScene);
  BuildDailyVideo(scene, menu);
  const FootControls foot = BuildFoot(scene, menu);
  // Now and then the shops and the daily controls punch in turn, to be noticed.
  auto& punches = holder.AddComponent<PunchScaleGroup>();
  for (const char* name : {"GoToHeroSelect", "GoToBestiaryScene", "GainGems", "OpenDailyRewards"}) {
    if (Node* control = scene.Root().FindChild(name)) {
      punches._punchObjects.push_back(engine::MakeRef(*control));
    }
  }

  MenuInfoPopup& popup = menu_panels::BuildInfoPopup(scene, holder);
  menu.infoPopup = engine::MakeRef(popup);
  menu_panels::BuildStatisticsPanel(scene, menu, foot.statistics);
  Opens(foot.options, menu_panels::BuildOptionsPanel(scene, menu));
  Node& dailyReward = BuildDailyRewardWindow(scene);
  Opens(foot.daily, dailyReward);
  Opens(foot.history, BuildHistoryPanel(scene));
  menu.ratingPrompt = engine::MakeRef(menu_panels::BuildRatingPrompt(scene));
  menu.languageUI = engine::MakeRef(menu_panels::BuildLanguagePanel(scene, menu));

  // The backend's answers reach this screen through its account component.
  PlayFabLogin& login = PlayFabLogin::Instance();
  login.menuInit = [menu = engine::MakeRef(menu)] {
    if (MenuManager* live = menu.Get()) {
      live->init();
    }
  };
  login.writePopUpPanel = [popup = engine::MakeRef(popup)](const std::string& text) {
    if (MenuInfoPopup* live = popup.Get()) {
      live->WritePopUpPanel(text);
    }
  };
  BuildPlayFabLoginPanels(scene, login, dailyReward);

  scene.CreateNode("KeyboardNavigator").AddComponent<KeyboardNavigator>();
}

}  // namespace torchward
