/*
 * Builds the account part of the options panel: the buttons that open the sign-in, registration
 * and recovery forms, the note for a registered account, and the message box. Build creates the
 * UIPlayfabRegister component before the forms, because their builders store the entries in it and
 * bind their buttons to its methods. A press then runs a method of that component, and the
 * backend's answers reach it through two callbacks on PlayFabLogin. The handlers hold weak
 * references, so a press or an answer that comes after the target is gone does nothing.
 */
#include "screens/account/account_panel.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/life_token.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "online/playfab_login.h"
#include "online/ui_playfab_register.h"
#include "screens/menu/menu_manager.h"
#include "screens/menu/menu_nodes.h"
#include "screens/menu/menu_words.h"
#include "screens/widgets/screen_nodes.h"
#include "screens/widgets/screen_palette.h"
#include "screens/widgets/screen_state_source.h"

namespace torchward::account_panel {
namespace {

using engine::Button;
using engine::InputField;
using engine::Node;
using engine::Scene;
using menu_nodes::ClosesOnPress;
using screen_nodes::WordButton;
using screen_nodes::WordText;

// Above the options panel; the account's messages above its forms.
constexpr int kFormOrder = 104;
// Two above the forms, so a message raised from an open form is drawn over it.
constexpr int kMessageOrder = 106;
constexpr engine::Vec2 kFieldSize{380, 72};

// Writes its field's text, masked as the field shows it, into the label below it: the
// placeholder while the field is empty, and a caret while it is being edited.
class EntryText : public engine::Component {
 public:
  EntryText(InputField& field, engine::Label& label)
      : field_(engine::MakeRef(field)), label_(engine::MakeRef(label)) {}

 protected:
  // Rebuilds the label each frame from the field's text and focus, so no change event is needed.
  // The field and the label are checked first, as either may be gone.
  void Update() override {
    const InputField* field = field_.Get();
    engine::Label* label = label_.Get();
    if (field == nullptr || label == nullptr) {
      return;
    }
    const bool empty = field->Text().empty();
    // An idle empty field shows its placeholder; otherwise the display text is used, which keeps a
    // password masked. With focus, a standard field holding "abc" shows "abc|".
    std::string shown = empty && !field->IsFocused() ? field->Placeholder() : field->DisplayText();
    if (field->IsFocused()) {
      shown += "|";
    }
    label->SetText(std::move(shown));
    // The colour follows the text alone: an empty field stays dim even while it is edited and
    // shows its caret.
    label->SetColor(empty ? palette::kMist.WithAlpha(0.6f) : engine::Color::White());
  }

 private:
  engine::WeakRef<InputField> field_;
  engine::WeakRef<engine::Label> label_;
};

// The account's part of the driver's state: {"accountPanel": {"registered", "message"}}.
class AccountPanelState : public engine::Component, public ScreenStateSource {
 public:
  // Build puts this component on the menu's node, not on the panel's, so it keeps only a weak
  // reference and does not count on the panel living as long.
  explicit AccountPanelState(UIPlayfabRegister& panel) : panel_(engine::MakeRef(panel)) {}

  std::string ScreenStateJson() const override {
    const UIPlayfabRegister* panel = panel_.Get();
    // Still a valid JSON object, so whoever reads the state can parse it without the account's
    // part.
    if (panel == nullptr) {
      return "{}";
    }
    const std::optional<std::string> message = panel->Message();
    // A message that is absent is written as null, which keeps it apart from an empty text.
    const nlohmann::json state = {
        {"accountPanel",
         {{"registered", panel->Registered()},
          {"message", message ? nlohmann::json(*message) : nlohmann::json(nullptr)}}}};
    // The -1 gives compact output on one line. With the replace handler, bytes that are not valid
    // UTF-8 become the replacement character; the default handler would throw.
    return state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }

 private:
  engine::WeakRef<UIPlayfabRegister> panel_;
};

// Calls `operation` on the panel while it lives, whatever the caller passes.
auto OnLive(UIPlayfabRegister& panel, void (UIPlayfabRegister::*operation)()) {
  // The generic parameter list lets one handler serve callers with different arguments: a button
  // press, a field's value change and PlayFabLogin's callback. Whatever they pass is dropped,
  // since the operation takes nothing.
  return [panel = engine::MakeRef(panel), operation](const auto&...) {
    if (UIPlayfabRegister* live = panel.Get()) {
      (live->*operation)();
    }
  };
}

void Calls(Button& button, UIPlayfabRegister& panel, void (UIPlayfabRegister::*operation)()) {
  button.AddListener(OnLive(panel, operation));
}

// Takes the form's shade, the node the form builders return. The close button acts on the same
// node, so opening and closing stay a pair.
void Opens(Button& button, Node& panel) {
  button.AddListener([panel = engine::MakeRef(panel)] {
    if (Node* shown = panel.Get()) {
      shown->SetActive(true);
    }
  });
}

// A captioned one-line entry named `name`, its caption above it.
engine::WeakRef<InputField> Entry(Scene& scene, Node& card, const std::string& name,
                                  LanguageWord caption, float y, engine::InputContentType type) {
  // Positions count from the card's centre and y grows downward. For a field at y -100 the caption
  // is centred at -152 and ends at -137, just above the field's top edge at -136.
  WordText(scene, name + "Caption", caption, 22, palette::kMist, {0, y - 52}, {380, 30}, &card);
  Node& box = screen_nodes::Panel(scene, name, {0, y}, kFieldSize, palette::kNight, &card, true);
  InputField& field = box.AddComponent<InputField>();
  field.SetContentType(type);
  // 24 narrower than the box, which leaves 12 free on each side of the left-aligned text.
  engine::Label& text = screen_nodes::Text(scene, "Text", "", 24, engine::Color::White(), {0, 0},
                                           {kFieldSize.x - 24, kFieldSize.y}, &box);
  text.SetAlignment(engine::TextAlignment::kLeft);
  // Without this the label would stay empty: it is what copies the field's text into it.
  box.AddComponent<EntryText>(field, text);
  return engine::MakeRef(field);
}

// A form's panel with its title, closed by `closeName` at its foot.
menu_nodes::Modal Form(Scene& scene, const char* name, LanguageWord title, float height,
                       const char* closeName) {
  // The title and the close button are placed from the height, so each form only picks its own. At
  // 540 the title sits at -220 and the close button at 215.
  const menu_nodes::Modal modal = menu_nodes::ModalPanel(scene, name, {460, height}, kFormOrder);
  WordText(scene, std::string(name) + "Title", title, 32, palette::kFlame, {0, -height / 2 + 50},
           {420, 48}, &modal.card)
      .SetBold(true);
  Button& close = WordButton(scene, closeName, menu_words::kBack, {0, height / 2 - 55}, {200, 72},
                             palette::kCardBack, &modal.card, 26);
  close.SetLeaveControl(true);
  ClosesOnPress(close, modal.shade);
  return modal;
}

Button& Submit(Scene& scene, Node& card, const char* name, LanguageWord word, float y) {
  return WordButton(scene, name, word, {0, y}, {260, 72}, palette::kButton, &card, 28);
}

Node& BuildLoginForm(Scene& scene, UIPlayfabRegister& panel) {
  // The contents have to fit between the title and the close button. Here the submit button at 100
  // ends at 136 and the close button begins at 179.
  const menu_nodes::Modal form = Form(scene, "loginUI", menu_words::kSignIn, 540, "CloseLogin");
  panel.username = Entry(scene, form.card, "username", menu_words::kUsername, -100,
                         engine::InputContentType::kStandard);
  panel.password = Entry(scene, form.card, "password", menu_words::kPassword, 10,
                         engine::InputContentType::kPassword);
  Calls(Submit(scene, form.card, "Login", menu_words::kSignIn, 100), panel,
        &UIPlayfabRegister::Login);
  return form.shade;
}

Node& BuildRegisterForm(Scene& scene, UIPlayfabRegister& panel) {
  const menu_nodes::Modal form =
      Form(scene, "registerUI", menu_words::kCreateAccount, 820, "CloseRegister");
  // The panel also gets the form's own node here, as in the recovery form; the sign-in form hands
  // over only its entries.
  panel.registerUI = engine::MakeRef(form.shade);
  // The four entries are 110 apart, from -250 to 80. A further one would need the submit button
  // moved down and a taller form.
  panel.usernameR = Entry(scene, form.card, "usernameR", menu_words::kUsername, -250,
                          engine::InputContentType::kStandard);
  panel.passwordR = Entry(scene, form.card, "passwordR", menu_words::kPassword, -140,
                          engine::InputContentType::kPassword);
  panel.repasswordR = Entry(scene, form.card, "repasswordR", menu_words::kRepeatPassword, -30,
                            engine::InputContentType::kPassword);
  panel.emailR =
      Entry(scene, form.card, "emailR", menu_words::kEmail, 80, engine::InputContentType::kEmail);
  // The entry comes back as a weak reference, so it is checked before use. From here each change
  // of the name calls ModifyUsername, before anything is submitted.
  if (InputField* name = panel.usernameR.Get()) {
    name->OnValueChanged(OnLive(panel, &UIPlayfabRegister::ModifyUsername));
  }
  Calls(Submit(scene, form.card, "Register", menu_words::kCreateAccount, 175), panel,
        &UIPlayfabRegister::Register);
  return form.shade;
}

Node& BuildRecoveryForm(Scene& scene, UIPlayfabRegister& panel) {
  const menu_nodes::Modal form =
      Form(scene, "RecoveryUI", menu_words::kRecoverPassword, 420, "CloseRecovery");
  panel.RecoveryUI = engine::MakeRef(form.shade);
  panel.emailRecovery = Entry(scene, form.card, "emailRecovery", menu_words::kEmail, -30,
                              engine::InputContentType::kEmail);
  Calls(Submit(scene, form.card, "SendEmailToRecoverPassword", menu_words::kSend, 70), panel,
        &UIPlayfabRegister::SendEmailToRecoverPassword);
  return form.shade;
}

void BuildMessageBox(Scene& scene, UIPlayfabRegister& panel) {
  // The only modal here that no button opens: it has no opener in Build, and the panel gets its
  // node and label instead.
  const menu_nodes::Modal box =
      menu_nodes::ModalPanel(scene, "panelInfoWithOK", {440, 300}, kMessageOrder);
  engine::Label& text = screen_nodes::Text(scene, "panelInfoText", "", 26, engine::Color::White(),
                                           {0, -45}, {400, 150}, &box.card);
  // Messages vary in length, so the text wraps inside its 400 by 150 area. That area ends at y 30,
  // above the OK button, which begins at 54.
  text.SetWrap(true);
  Button& ok = WordButton(scene, "ClosePanelInfo", menu_words::kOk, {0, 90}, {200, 72},
                          palette::kButton, &box.card, 28);
  ok.SetLeaveControl(true);
  ClosesOnPress(ok, box.shade);
  panel.panelInfoWithOK = engine::MakeRef(box.shade);
  panel.panelInfo = engine::MakeRef(text);
}

// The backend's account answers come to this panel while the menu is open.
void BindAnswers(UIPlayfabRegister& panel) {
  PlayFabLogin& login = PlayFabLogin::Instance();
  // Assigned, not added: building the panel again replaces the earlier binding, so the answers go
  // to the panel built last.
  login.writeAccountPanel = [panel = engine::MakeRef(panel)](const std::string& text) {
    if (UIPlayfabRegister* live = panel.Get()) {
      live->WritePopUpPanel(text);
    }
  };
  login.closeIfRegistered = OnLive(panel, &UIPlayfabRegister::CloseIfRegistered);
}

}  // namespace

UIPlayfabRegister& Build(Scene& scene, MenuManager& menu, Node& optionsPage, float y) {
  Node& part = scene.CreateNode("OptionsPanel", &optionsPage);
  // Everything placed under this node moves with it, so `y` alone shifts the whole account part
  // within the options page.
  part.SetLocalPosition({0, y, 0});
  WordText(scene, "AccountCaption", menu_words::kAccount, 28, palette::kMist, {0, -60}, {440, 44},
           &part);
  // The three buttons share one parent, so switching that node hides or shows them together. The
  // note covers the same area, so only one of the two should be active.
  Node& buttons = scene.CreateNode("allButtons", &part);
  Button& openLogin = WordButton(scene, "OpenLogin", menu_words::kSignIn, {-110, 0}, {200, 72},
                                 palette::kCardBack, &buttons, 22);
  Button& openRegister = WordButton(scene, "OpenRegister", menu_words::kCreateAccount, {110, 0},
                                    {200, 72}, palette::kCardBack, &buttons, 22);
  Button& openRecovery = WordButton(scene, "OpenRecovery", menu_words::kForgotPassword, {0, 84},
                                    {300, 72}, palette::kCardBack, &buttons, 20);
  Node& note = WordText(scene, "textAlreadyLogged", menu_words::kAlreadyLogged, 24, palette::kFlame,
                        {0, 30}, {440, 80}, &part)
                   .GetNode();
  // Hidden from the start, so the note does not lie over the buttons before the panel has made its
  // choice.
  note.SetActive(false);

  // It chooses between the buttons and the note each time the options open.
  UIPlayfabRegister& panel = part.AddComponent<UIPlayfabRegister>();
  panel.OptionsUI = engine::MakeRef(optionsPage);
  panel.allButtons = engine::MakeRef(buttons);
  panel.textAlreadyLogged = engine::MakeRef(note);
  // The form is built while the argument is evaluated, so its entries are already stored in the
  // panel when the button gets its listener.
  Opens(openLogin, BuildLoginForm(scene, panel));
  Opens(openRegister, BuildRegisterForm(scene, panel));
  Opens(openRecovery, BuildRecoveryForm(scene, panel));
  BuildMessageBox(scene, panel);
  BindAnswers(panel);
  menu.GetNode().AddComponent<AccountPanelState>(panel);
  return panel;
}

}  // namespace torchward::account_panel
