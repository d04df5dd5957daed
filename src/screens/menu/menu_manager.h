#pragma once

#include <string>

#include "engine/component.h"
#include "engine/life_token.h"
#include "screens/widgets/screen_state_source.h"

namespace torchward::engine {
class Label;
class Node;
}  // namespace torchward::engine

namespace torchward {

class MenuInfoPopup;
class RatingPrompt;
class RewardedVideoButton;

// What the buttons between runs call: it opens the screens, sets the language, switches the
// music and offers the daily gem video. On "Menu" its start-up asks the rating prompt to show
// itself, shows the language panel while no language is chosen, and sets up the daily video
// counter. Every field is screen data: a screen sets those it needs, and an empty one is
// skipped.
class MenuManager : public engine::Component, public ScreenStateSource {
 public:
  // The language choice panel.
  engine::WeakRef<engine::Node> languageUI;
  // The label of the daily video count.
  engine::WeakRef<engine::Label> amountVideo;
  // The daily gem video.
  engine::WeakRef<RewardedVideoButton> videoButton;
  engine::WeakRef<RatingPrompt> ratingPrompt;
  engine::WeakRef<MenuInfoPopup> infoPopup;
  // The two music controls, of which the one that applies is shown.
  engine::WeakRef<engine::Node> soundOffButton;
  engine::WeakRef<engine::Node> soundOnButton;

  void PlayGame();
  void GoToMenu();
  void GoToHeroSelect();
  void GoToBestiaryScene();
  // Writes the language code into the profile, saves it, refills the weapon, hero and enemy
  // lists in that language and puts the screen's words into it.
  void SelectLanguage(int language);
  void SoundOff();
  void SoundOn();
  // Shows the daily gem video when one is left today; otherwise does nothing.
  void GainGems();
  // What a finished daily video brings: 10 gems, and one daily video used up.
  // Gems a watched daily video pays.
  static constexpr int kGemsPerVideo = 10;
  static void RewardDailyVideo();
  // The counter reads "x" and the daily video count; the video button shows while it is not 0.
  void init();
  // Pays the coins of the last run a second time.
  void DuplicateMoneyIfBonus();

  // {"dailyVideos": n, "popup": text or null, "language": n, "musicOn": bool}
  std::string ScreenStateJson() const override;

 protected:
  void Start() override;

 private:
  bool MusicOn() const;
  void ShowSoundControls();
};

}  // namespace torchward
