/*
 * Passes what is typed into the account forms to PlayFabLogin and shows the messages that come
 * back. The forms are read at the moment of each action, and the texts taken are kept in the
 * members whose names begin with an underscore. OnEnable picks between the form buttons and the
 * registered note, and CloseIfRegistered switches to the note without waiting for the panel to be
 * shown again.
 */
#include "online/ui_playfab_register.h"

#include "engine/node.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "online/account_words.h"
#include "online/playfab_login.h"
#include "profile/screen_text.h"
#include "profile/user_settings_repository.h"

namespace torchward {
namespace {

// What the player typed, as typed: the entry holds no end marker to cut.
std::string Entry(const engine::WeakRef<engine::InputField>& field) {
  const engine::InputField* entry = field.Get();
  return entry != nullptr ? entry->Text() : "";
}

void Show(const engine::WeakRef<engine::Node>& node, bool shown) {
  if (engine::Node* target = node.Get()) {
    target->SetActive(shown);
  }
}

bool Filled(const std::optional<std::string>& text) {
  return text.has_value() && !text->empty();
}

}  // namespace

void UIPlayfabRegister::OnEnable() {
  const UserData& profile = UserSettingsRepository::Instance().UserData;
  // All three are needed: a profile with a name and an e-mail but no stored password still gets
  // the form buttons.
  const bool registered = Filled(profile.username) && Filled(profile.email) &&
                          PlayFabLogin::Instance().HasStoredPassword();
  Show(allButtons, !registered);
  Show(textAlreadyLogged, registered);
}

void UIPlayfabRegister::Login() {
  _username = Entry(username);
  // Register writes the same member, so it holds the password of whichever form was used last.
  _password = Entry(password);
  PlayFabLogin::Instance().AuthenticateWithPlayFabClient(_username, _password);
}

void UIPlayfabRegister::Register() {
  _usernameR = Entry(usernameR);
  _password = Entry(passwordR);
  _email = Entry(emailR);
  // The entries themselves are compared: a password field only shows stars.
  if (_password != Entry(repasswordR)) {
    WritePopUpPanel(account_words::kPasswordsDiffer);
    // Nothing is sent, but the members already hold the rejected entries.
    return;
  }
  PlayFabLogin::Instance().SingInNewAccountPlayFab(_usernameR, _password, _email);
}

void UIPlayfabRegister::SendEmailToRecoverPassword() {
  PlayFabLogin::Instance().RecoverPassword(Entry(emailRecovery));
}

void UIPlayfabRegister::ModifyUsername() {
  _usernameR = Entry(usernameR);
}

void UIPlayfabRegister::WritePopUpPanel(const std::string& text) {
  // Wraps the text so that it reads the same in every language, then uses the other overload.
  WritePopUpPanel(ScreenWord([text](int) { return text; }));
}

void UIPlayfabRegister::WritePopUpPanel(ScreenWord text) {
  // The text is set before the box is switched on, so the box does not open on an old message.
  ShowWord(panelInfo, std::move(text));
  Show(panelInfoWithOK, true);
}

void UIPlayfabRegister::CloseIfRegistered() {
  Show(allButtons, false);
  Show(registerUI, false);
  Show(textAlreadyLogged, true);
}

bool UIPlayfabRegister::Registered() const {
  const engine::Node* note = textAlreadyLogged.Get();
  // Looks at the note's own switch, so the answer holds even while the panel around it is hidden.
  return note != nullptr && note->ActiveSelf();
}

// None means the box is not on screen; an empty text means it is, but has no label to read.
std::optional<std::string> UIPlayfabRegister::Message() const {
  const engine::Node* box = panelInfoWithOK.Get();
  if (box == nullptr || !box->ActiveInHierarchy()) {
    return std::nullopt;
  }
  const engine::Label* label = panelInfo.Get();
  return label != nullptr ? label->Text() : "";
}

}  // namespace torchward
