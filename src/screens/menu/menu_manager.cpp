/*
 * Carries out what the menu buttons ask for: changing scenes, switching music and language, and
 * offering the daily video. Screen parts are reached through weak references and skipped when
 * unset, while the profile, wallet and online account are shared instances. The daily video count
 * is read from PlayFabLogin each time and not copied here, so the label changes only when init
 * runs.
 */
#include "screens/menu/menu_manager.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/log.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/label.h"
#include "online/playfab_login.h"
#include "profile/coin_manager.h"
#include "profile/user_settings_repository.h"
#include "screens/menu/menu_info_popup.h"
#include "screens/menu/music_player.h"
#include "screens/menu/rating_prompt.h"
#include "screens/widgets/language_switch.h"
#include "services/rewarded_video_button.h"

namespace torchward {
namespace {

void Open(const char* scene) {
  engine::Runtime::Current().Scenes().LoadScene(scene);
}

bool OnMenu(const engine::Component& component) {
  return component.GetScene().Name() == "Menu";
}

}  // namespace

void MenuManager::Start() {
  // Depends only on the field being set, so it runs on other screens too; the language panel and
  // the counter are for "Menu" alone.
  if (RatingPrompt* prompt = ratingPrompt.Get()) {
    prompt->ShowIfDue([] { engine::Log::Plain("Popup Closed -> Resume Game"); });
  }
  if (OnMenu(*this)) {
    if (engine::Node* panel = languageUI.Get();
        panel != nullptr && UserSettingsRepository::Instance().UserData.language <= 0) {
      // Zero or a negative code stands for no choice made yet.
      panel->SetActive(true);
    }
    init();
  }
  ShowSoundControls();
}

void MenuManager::PlayGame() {
  Open("Game");
}

void MenuManager::GoToMenu() {
  Open("Menu");
  PlayFabLogin::Instance().GetCurrencys();
}

void MenuManager::GoToHeroSelect() {
  PlayFabLogin::Instance().GetCurrencys();
  Open("HeroSelect");
}

void MenuManager::GoToBestiaryScene() {
  PlayFabLogin::Instance().GetCurrencys();
  Open("Bestiary");
}

void MenuManager::SelectLanguage(int language) {
  SwitchLanguage(GetScene(), language);
}

void MenuManager::SoundOff() {
  if (MusicPlayer::instance != nullptr) {
    MusicPlayer::instance->SoundOff();
  }
  // Runs even without a MusicPlayer, and shows what the runtime reports as playing, not what was
  // asked for.
  ShowSoundControls();
}

void MenuManager::SoundOn() {
  if (MusicPlayer::instance != nullptr) {
    MusicPlayer::instance->SoundOn();
  }
  ShowSoundControls();
}

bool MenuManager::MusicOn() const {
  return GetRuntime().Audio().MusicPlaying();
}

void MenuManager::ShowSoundControls() {
  const bool on = MusicOn();
  if (engine::Node* off = soundOffButton.Get()) {
    // The off control shows while music plays and the on control while it does not, so just one of
    // the two is active.
    off->SetActive(on);
  }
  if (engine::Node* onButton = soundOnButton.Get()) {
    onButton->SetActive(!on);
  }
}

void MenuManager::GainGems() {
  // Checked again at the press, since the button's visibility dates from the last init.
  if (PlayFabLogin::dailyVideoCount < 1) {
    return;
  }
  if (RewardedVideoButton* button = videoButton.Get()) {
    button->showAd();
  }
}

// Static, so the reward can be given without a live MenuManager.
void MenuManager::RewardDailyVideo() {
  PlayFabLogin& login = PlayFabLogin::Instance();
  login.AddGems(kGemsPerVideo);
  login.SubstractDV(1);
}

void MenuManager::init() {
  const int count = PlayFabLogin::dailyVideoCount;
  if (engine::Label* label = amountVideo.Get()) {
    label->SetText("x" + std::to_string(count));
  }
  if (RewardedVideoButton* button = videoButton.Get()) {
    button->GetNode().SetActive(count != 0);
  }
}

void MenuManager::DuplicateMoneyIfBonus() {
  CoinManager& wallet = CoinManager::Instance();
  // Reads the stored amount without clearing it, so each call pays the same sum again.
  const int last = UserSettingsRepository::Instance().UserData.coinsLastRound;
  wallet.AddCoins(last);
  wallet.ModifyUserCoins(last);
}

std::string MenuManager::ScreenStateJson() const {
  nlohmann::json state;
  state["dailyVideos"] = PlayFabLogin::dailyVideoCount;
  const MenuInfoPopup* popup = infoPopup.Get();
  const std::optional<std::string> shown = popup != nullptr ? popup->Shown() : std::nullopt;
  // A hidden or missing pop-up gives null, which a reader can tell from a shown but empty text.
  state["popup"] = shown ? nlohmann::json(*shown) : nlohmann::json(nullptr);
  state["language"] = UserSettingsRepository::Instance().UserData.language;
  state["musicOn"] = MusicOn();
  return state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace torchward
