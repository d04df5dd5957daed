/*
 * Assembles the menu's modal panels and wires their controls to the menu or to a component made
 * for the panel. Apart from the statistics panel, which is handed on to its own builder, each one
 * takes a hidden shade and card from ModalPanel, lays its texts and buttons on the card, and
 * attaches listeners that reach their target through checked references. A builder returns either
 * the shade, for the caller to show, or the component that works the panel. Components are added
 * after the labels they are given, and before the buttons that call them.
 */
#include "screens/menu/menu_panels.h"

#include <array>
#include <string>

#include "engine/life_token.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "screens/account/account_panel.h"
#include "screens/leaderboards/statistics_panel.h"
#include "screens/menu/menu_info_popup.h"
#include "screens/menu/menu_manager.h"
#include "screens/menu/menu_nodes.h"
#include "screens/menu/menu_words.h"
#include "screens/menu/options_panel.h"
#include "screens/menu/rating_prompt.h"
#include "screens/widgets/screen_nodes.h"
#include "screens/widgets/screen_palette.h"

namespace torchward::menu_panels {
namespace {

using engine::Button;
using engine::Node;
using engine::Scene;
using menu_nodes::ClosesOnPress;
using menu_nodes::ModalPanel;
using screen_nodes::WordButton;
using screen_nodes::WordText;

// Above the screen; the rating prompt under the language choice; messages above all.
constexpr int kPanelOrder = 100;
constexpr int kRatingOrder = 110;
constexpr int kLanguageOrder = 120;
constexpr int kPopupOrder = 130;

// Language names are written in their own language.
constexpr LanguageWord kEnglish{"English", "English"};
// Both slots hold the same text, so the button reads the same whichever language is current and a
// player can find their own.
constexpr LanguageWord kSpanish{"Español", "Español"};

// A control that calls `operation` on the component while it lives.
template <class T>
void Calls(Button& button, T& target, void (T::*operation)()) {
  // The pointer to member is copied into the listener, while the target is held as a reference
  // that is looked up at each press; once the component is gone, the press does nothing.
  button.AddListener([target = engine::MakeRef(target), operation] {
    if (T* live = target.Get()) {
      (live->*operation)();
    }
  });
}

// The two language buttons side by side at height y.
std::array<Button*, 2> LanguageButtons(Scene& scene, MenuManager& menu, Node& card, float y) {
  // Languages are numbered from 1, as SelectLanguage takes them, while the arrays start at 0.
  // Language 2 therefore reads words[1], is named "SelectLanguage2" and is returned in buttons[1].
  const LanguageWord words[] = {kEnglish, kSpanish};
  std::array<Button*, 2> buttons{};
  for (int language = 1; language <= 2; ++language) {
    // With centres at -105 and 105 and a width of 190, the buttons span -200 to -10 and 10 to 200,
    // which leaves a gap of 20 between them.
    Button& button =
        WordButton(scene, "SelectLanguage" + std::to_string(language), words[language - 1],
                   {language == 1 ? -105.0f : 105.0f, y}, {190, 72}, palette::kButton, &card, 30);
    // The language is captured by value, so each button keeps its own number after the loop has
    // moved on.
    button.AddListener([menu = engine::MakeRef(menu), language] {
      if (MenuManager* manager = menu.Get()) {
        manager->SelectLanguage(language);
      }
    });
    buttons[language - 1] = &button;
  }
  return buttons;
}

// A row of the options panel: its caption, "-", the value shown and "+".
struct VolumeRow {
  // The references point at nodes the scene owns; the row itself is only a way to hand them to the
  // builder and may be dropped once the wiring is done.
  engine::Label& value;
  Button& down;
  Button& up;
};

// The control name is the prefix of the row's four node names: "MusicVolume" gives
// "MusicVolumeCaption", "MusicVolumeDown", "MusicVolumeValue" and "MusicVolumeUp". The value
// starts empty, because OptionsPanel writes the percentage from the stored settings.
VolumeRow BuildVolumeRow(Scene& scene, Node& card, float y, LanguageWord caption,
                         const std::string& control) {
  WordText(scene, control + "Caption", caption, 28, palette::kMist, {-130, y}, {160, 60}, &card);
  Button& down = screen_nodes::TextButton(scene, control + "Down", "-", {10, y}, {72, 72},
                                          palette::kButton, &card);
  engine::Label& value = screen_nodes::Text(scene, control + "Value", "", 28,
                                            engine::Color::White(), {95, y}, {100, 60}, &card);
  Button& up = screen_nodes::TextButton(scene, control + "Up", "+", {180, y}, {72, 72},
                                        palette::kButton, &card);
  return {value, down, up};
}

}  // namespace

Node& BuildLanguagePanel(Scene& scene, MenuManager& menu) {
  const menu_nodes::Modal modal = ModalPanel(scene, "languageUI", {460, 320}, kLanguageOrder);
  // Shown before any language is chosen, so it speaks both.
  screen_nodes::Text(scene, "LanguageTitle", "Choose your language", 32, palette::kFlame, {0, -90},
                     {420, 44}, &modal.card)
      .SetBold(true);
  screen_nodes::Text(scene, "LanguageTitleSpanish", "Elige tu idioma", 28, palette::kMist, {0, -44},
                     {420, 40}, &modal.card);
  // Each button ends up with two listeners: the one from LanguageButtons selects the language, and
  // this one hides the panel.
  for (Button* button : LanguageButtons(scene, menu, modal.card, 70)) {
    ClosesOnPress(*button, modal.shade);
  }
  return modal.shade;
}

Node& BuildNewRunPanel(Scene& scene, MenuManager& menu) {
  const menu_nodes::Modal modal = ModalPanel(scene, "panelNewRun", {460, 340}, kPanelOrder);
  WordText(scene, "NewRunQuestion", menu_words::kNewRunQuestion, 28, palette::kMist, {0, -60},
           {400, 150}, &modal.card);
  // Keeping the run comes first, so that Enter pressed twice never throws a run away.
  Button& keep = WordButton(scene, "CloseNewRun", menu_words::kKeepRun, {-105, 95}, {190, 72},
                            palette::kButton, &modal.card, 28);
  keep.SetLeaveControl(true);
  ClosesOnPress(keep, modal.shade);
  // This button gets no closing listener: it calls PlayGame, and only the keep button hides the
  // panel from here.
  Calls(WordButton(scene, "AbandonRun", menu_words::kNewRun, {105, 95}, {190, 72},
                   palette::kCardBack, &modal.card, 28),
        menu, &MenuManager::PlayGame);
  return modal.shade;
}

MenuInfoPopup& BuildInfoPopup(Scene& scene, Node& holder) {
  const menu_nodes::Modal modal = ModalPanel(scene, "MenuInfoPopup", {440, 300}, kPopupOrder);
  engine::Label& text =
      screen_nodes::Text(scene, "MenuInfoPopupText", "", 30, engine::Color::White(), {0, -50},
                         {400, 140}, &modal.card);
  // The component sits on the holder and not on the shade, so it is not on the node that is
  // hidden; it is given the shade and the label to work on.
  MenuInfoPopup& popup = holder.AddComponent<MenuInfoPopup>(&modal.shade, &text);
  Button& ok = WordButton(scene, "MenuInfoPopupOk", menu_words::kOk, {0, 90}, {200, 72},
                          palette::kButton, &modal.card);
  ok.SetLeaveControl(true);
  // OK goes through the component's Hide instead of ClosesOnPress, so closing stays with the class
  // that shows the text.
  Calls(ok, popup, &MenuInfoPopup::Hide);
  return popup;
}

Node& BuildStatisticsPanel(Scene& scene, MenuManager& menu, Button& open) {
  return statistics_panel::Build(scene, menu, open);
}

Node& BuildOptionsPanel(Scene& scene, MenuManager& menu) {
  const menu_nodes::Modal modal = ModalPanel(scene, "panelOptions", {480, 840}, kPanelOrder);
  Node& card = modal.card;
  WordText(scene, "OptionsTitle", menu_words::kOptions, 40, palette::kFlame, {0, -360}, {440, 56},
           &card)
      .SetBold(true);
  const VolumeRow music = BuildVolumeRow(scene, card, -275, menu_words::kMusic, "MusicVolume");
  const VolumeRow effects =
      BuildVolumeRow(scene, card, -190, menu_words::kEffects, "EffectsVolume");
  WordText(scene, "VideosCaption", menu_words::kVideos, 28, palette::kMist, {-130, -105}, {160, 60},
           &card);
  // "On" is only the caption the button is built with; OptionsPanel replaces it to match the
  // stored setting.
  Button& videos = WordButton(scene, "ToggleVideos", menu_words::kOn, {95, -105}, {170, 72},
                              palette::kButton, &card, 28);
  WordText(scene, "LanguageCaption", menu_words::kLanguage, 28, palette::kMist, {0, -25}, {440, 44},
           &card);
  // The returned buttons are left aside on purpose: without ClosesOnPress, choosing a language
  // here keeps the options open.
  LanguageButtons(scene, menu, card, 35);
  account_panel::Build(scene, menu, card, 175);
  Button& close = WordButton(scene, "CloseOptions", menu_words::kClose, {0, 350}, {220, 72},
                             palette::kCardBack, &card, 30);
  close.SetLeaveControl(true);
  ClosesOnPress(close, modal.shade);

  // The percentages are plain text set on their labels, but On and Off are words in two languages,
  // so they go through the ScreenText beside the button's label, which takes a LanguageWord.
  auto* videosText = screen_nodes::LabelOf(videos.GetNode())->GetNode().GetComponent<ScreenText>();
  // On the menu's own node: the settings take effect when the screen opens, and its state
  // shows while the panel is hidden.
  OptionsPanel& options =
      menu.GetNode().AddComponent<OptionsPanel>(&music.value, &effects.value, videosText);
  // These listeners need the component, and the component needs the rows' labels, so the order is
  // rows, component, then wiring.
  Calls(music.down, options, &OptionsPanel::MusicVolumeDown);
  Calls(music.up, options, &OptionsPanel::MusicVolumeUp);
  Calls(effects.down, options, &OptionsPanel::EffectsVolumeDown);
  Calls(effects.up, options, &OptionsPanel::EffectsVolumeUp);
  Calls(videos, options, &OptionsPanel::ToggleVideos);
  return modal.shade;
}

RatingPrompt& BuildRatingPrompt(Scene& scene) {
  const menu_nodes::Modal modal = ModalPanel(scene, "RatingPrompt", {460, 440}, kRatingOrder);
  Node& card = modal.card;
  WordText(scene, "RatingTitle", menu_words::kRateTitle, 34, palette::kFlame, {0, -150}, {420, 56},
           &card)
      .SetBold(true);
  WordText(scene, "RatingText", menu_words::kRateText, 26, palette::kMist, {0, -70}, {400, 100},
           &card);
  // The component lives on the shade it is given. None of the three answers hides the shade
  // directly; each goes to the prompt.
  RatingPrompt& prompt = modal.shade.AddComponent<RatingPrompt>(&modal.shade);
  Calls(WordButton(scene, "RateNow", menu_words::kRateNow, {0, 30}, {300, 72}, palette::kButton,
                   &card, 30),
        prompt, &RatingPrompt::RateNow);
  Button& later = WordButton(scene, "RateLater", menu_words::kRateLater, {-110, 135}, {190, 72},
                             palette::kCardBack, &card, 26);
  later.SetLeaveControl(true);
  Calls(later, prompt, &RatingPrompt::RateLater);
  Calls(WordButton(scene, "RateNever", menu_words::kRateNever, {110, 135}, {190, 72},
                   palette::kCardBack, &card, 26),
        prompt, &RatingPrompt::RateNever);
  return prompt;
}

}  // namespace torchward::menu_panels
