/*
 * Builds the panels that PlayFabLogin drives: the version banner, the panel where the player
 * chooses a display name, and an information box. Each builder makes its nodes and stores weak
 * references to them in the login object, which can then show, hide or read them. The name panel's
 * buttons call back into that object. BuildPlayFabLoginPanels runs the builders, hands over the
 * daily reward node and adds a component that reports the account's state as JSON.
 */
#include "screens/account/playfab_login_panels.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "content/content_selection.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "online/account_words.h"
#include "online/playfab_login.h"
#include "profile/user_settings_repository.h"
#include "screens/account/playfab_login_words.h"
#include "screens/menu/menu_nodes.h"
#include "screens/menu/menu_words.h"
#include "screens/widgets/screen_nodes.h"
#include "screens/widgets/screen_palette.h"
#include "screens/widgets/screen_state_source.h"

namespace torchward {
namespace {

using engine::Node;
using engine::Scene;
using screen_nodes::WordButton;
using screen_nodes::WordText;
namespace words = playfab_login_words;

// Below the first start's language choice, so the player reads the name panel in their
// language; its message box above it.
constexpr int kNameOrder = 115;
// Ten above the name panel, so a message about the typed name is not hidden behind it.
constexpr int kInfoOrder = 125;
// The highest of the three, so the banner stays readable over an open name panel or message.
constexpr int kVersionOrder = 140;
// The display names the backend takes are at most this long.
constexpr int kMostNameCharacters = 25;

// The account's part of the driver's state: {"account": {"signedIn", "playFabId",
// "versionPanel", "namePanel"}}.
class AccountState : public engine::Component, public ScreenStateSource {
 public:
  explicit AccountState(PlayFabLogin& login) : login_(engine::MakeRef(login)) {}

  std::string ScreenStateJson() const override {
    const PlayFabLogin* login = login_.Get();
    // The login object may be gone when the state is asked for; an empty object keeps the answer
    // valid JSON.
    if (login == nullptr) {
      return "{}";
    }
    const std::optional<std::string> version = login->VersionPanelText();
    // With no version text the member is null rather than missing, so the same four members are
    // present whenever the login object lives.
    const nlohmann::json state = {
        {"account",
         {{"signedIn", login->IsClientLoggedIn()},
          {"playFabId", login->Link()._playFabPlayerIdCache},
          {"versionPanel", version ? nlohmann::json(*version) : nlohmann::json(nullptr)},
          {"namePanel", login->NamePanelShown()}}}};
    // Compact output on one line; bytes that are not valid UTF-8 are replaced, where the default
    // handler would throw.
    return state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }

 private:
  engine::WeakRef<PlayFabLogin> login_;
};

// Shows the typed name on the entry (the renderer draws labels only), the hint while empty.
class TypedName : public engine::Component {
 public:
  TypedName(engine::InputField& field, engine::Label& label, LanguageWord hint)
      : field_(engine::MakeRef(field)), label_(engine::MakeRef(label)), hint_(hint) {}

 protected:
  void Update() override {
    const engine::InputField* field = field_.Get();
    engine::Label* label = label_.Get();
    if (field == nullptr || label == nullptr) {
      return;
    }
    // The hint needs both an empty field and no focus. Once the player selects the entry, the hint
    // gives way to a bare caret.
    const bool hint = field->Text().empty() && !field->IsFocused();
    // Written every frame: the hint follows a language change at once.
    const std::string shown =
        hint ? InLanguage(hint_, UserSettingsRepository::Instance().UserData.language)
             : field->Text();
    // With focus, "abc" reads "abc|" and an empty field reads "|"; without focus the caret is left
    // off.
    label->SetText(shown + (field->IsFocused() ? "|" : ""));
    // The colour follows the hint, not the empty text, so the lone caret of a selected entry is
    // white.
    label->SetColor(hint ? palette::kMist.WithAlpha(0.6f) : engine::Color::White());
  }

 private:
  engine::WeakRef<engine::InputField> field_;
  engine::WeakRef<engine::Label> label_;
  LanguageWord hint_;
};

// The listener keeps a weak reference and the method to run, so a press after the login object is
// gone does nothing.
void Calls(engine::Button& button, PlayFabLogin& login, void (PlayFabLogin::*operation)()) {
  button.AddListener([login = engine::MakeRef(login), operation] {
    if (PlayFabLogin* live = login.Get()) {
      (live->*operation)();
    }
  });
}

// A banner at the top that lets clicks through: the game plays on while it shows.
void BuildVersionBanner(Scene& scene, PlayFabLogin& login) {
  Node& banner = screen_nodes::Panel(scene, "panelVersion", {0, -440}, {520, 60}, palette::kDusk);
  banner.SetSortingOrder(kVersionOrder);
  // Plain text in the language of this moment, not a ScreenText: a later language change does not
  // write it again. The login object gets the label below and can replace the text.
  engine::Label& text =
      screen_nodes::Text(scene, "panelVersionText",
                         InLanguage(account_words::kCheckingVersion,
                                    UserSettingsRepository::Instance().UserData.language),
                         22, palette::kMist, {0, 0}, {500, 56}, &banner);
  // Starts hidden; the reference stored next is what lets the login object show it.
  banner.SetActive(false);
  login.panelVersion = engine::MakeRef(banner);
  login.panelVersionText = engine::MakeRef(text);
}

void BuildNamePanel(Scene& scene, PlayFabLogin& login) {
  // The rows are placed by hand around the card's centre, with y growing downward. In a card 480
  // high the lower half ends at 240; the check button covers 52 to 124 and the close button 140 to
  // 212, so little room is left for another row.
  const menu_nodes::Modal modal =
      menu_nodes::ModalPanel(scene, "panelName", {460, 480}, kNameOrder);
  Node& card = modal.card;
  WordText(scene, "panelNameTitle", words::kChooseName, 34, palette::kFlame, {0, -180}, {420, 50},
           &card)
      .SetBold(true);
  // What a valid name is, said before the first try.
  WordText(scene, "panelNameHint", words::kNameHint, 22, palette::kMist, {0, -115}, {420, 70},
           &card);
  Node& box =
      screen_nodes::Panel(scene, "playerName", {0, -35}, {380, 72}, palette::kNight, &card, true);
  engine::InputField& field = box.AddComponent<engine::InputField>();
  // Stops the typing at 25 characters, so a name too long for the backend cannot be entered here.
  field.SetCharacterLimit(kMostNameCharacters);
  // This placeholder is fixed in English and is not what the player reads: TypedName writes the
  // hint in the profile's language and does not use the field's placeholder.
  field.SetPlaceholder(words::kYourName.english);
  engine::Label& typed =
      screen_nodes::Text(scene, "Text", "", 26, engine::Color::White(), {0, 0}, {356, 72}, &box);
  box.AddComponent<TypedName>(field, typed, words::kYourName);
  // An accepted name starts the tutorial only while it is still to be played.
  WordText(scene, "panelNameTutorial", words::kFirstRunTutorial, 20, palette::kMist, {0, 26},
           {420, 30}, &card)
      .GetNode()
      .SetActive(!UserSettingsRepository::Instance().UserData.tutorialDone);
  // The press passes no text along; the login object has the field through playerName, set at the
  // end of this function.
  Calls(WordButton(scene, "RegisterName", words::kCheckName, {0, 88}, {260, 72}, palette::kButton,
                   &card, 28),
        login, &PlayFabLogin::RegisterName);
  engine::Button& close = WordButton(scene, "EscValidateName", menu_words::kClose, {0, 176},
                                     {200, 72}, palette::kCardBack, &card, 26);
  close.SetLeaveControl(true);
  // Closing goes through the login object instead of hiding the panel directly, unlike the
  // information box, so its method runs on each press.
  Calls(close, login, &PlayFabLogin::EscValidateName);
  // The shade stands for the whole modal, so switching this one node covers the card and all that
  // is on it.
  login.panelName = engine::MakeRef(modal.shade);
  login.playerName = engine::MakeRef(field);
}

void BuildInfoBox(Scene& scene, PlayFabLogin& login) {
  const menu_nodes::Modal modal =
      menu_nodes::ModalPanel(scene, "panelInfo", {420, 260}, kInfoOrder);
  engine::Label& text = screen_nodes::Text(scene, "info", "", 28, engine::Color::White(), {0, -40},
                                           {380, 120}, &modal.card);
  engine::Button& ok = WordButton(scene, "panelInfoOk", menu_words::kOk, {0, 70}, {200, 72},
                                  palette::kButton, &modal.card, 28);
  ok.SetLeaveControl(true);
  // OK hides the box without the login object taking part.
  menu_nodes::ClosesOnPress(ok, modal.shade);
  login.panelInfo = engine::MakeRef(modal.shade);
  login.info = engine::MakeRef(text);
}

}  // namespace

void BuildPlayFabLoginPanels(Scene& scene, PlayFabLogin& login, Node& dailyReward) {
  BuildVersionBanner(scene, login);
  BuildNamePanel(scene, login);
  BuildInfoBox(scene, login);
  login.dailyReward = engine::MakeRef(dailyReward);
  // On a node of its own rather than in one of the panels, so hiding a panel does not switch this
  // component off with it.
  scene.CreateNode("AccountState").AddComponent<AccountState>(login);
}

}  // namespace torchward
