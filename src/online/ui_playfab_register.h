#pragma once

#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/life_token.h"
#include "profile/screen_text.h"

namespace torchward::engine {
class InputField;
class Label;
class Node;
}  // namespace torchward::engine

namespace torchward {

// The account part of the menu's options: sign in to an existing account, turn this one into
// an account with a user name, password and e-mail, or ask for a password-recovery mail. It
// only takes what the forms hold and hands it to PlayFabLogin, whose answers come back into
// this panel's message box. Each time it is shown it shows the form buttons, or the note that
// the account is registered. Every field is screen data, and an empty one is skipped.
class UIPlayfabRegister : public engine::Component {
 public:
  // The registration form, the options page, the recovery form.
  engine::WeakRef<engine::Node> registerUI;
  engine::WeakRef<engine::Node> OptionsUI;
  engine::WeakRef<engine::Node> RecoveryUI;
  // The buttons that open the forms.
  engine::WeakRef<engine::Node> allButtons;
  // Shown instead of the buttons once the account is registered.
  engine::WeakRef<engine::Node> textAlreadyLogged;
  // The panel's message box and its text.
  engine::WeakRef<engine::Node> panelInfoWithOK;
  engine::WeakRef<engine::Label> panelInfo;
  // The sign-in form.
  engine::WeakRef<engine::InputField> username;
  engine::WeakRef<engine::InputField> password;
  // The registration form.
  engine::WeakRef<engine::InputField> usernameR;
  engine::WeakRef<engine::InputField> passwordR;
  engine::WeakRef<engine::InputField> repasswordR;
  engine::WeakRef<engine::InputField> emailR;
  // The recovery form.
  engine::WeakRef<engine::InputField> emailRecovery;

  // The texts last taken from the forms.
  std::string _username;
  std::string _usernameR;
  std::string _password;
  std::string _email;

  void Login();
  // Sends nothing unless the password is typed the same twice.
  void Register();
  void SendEmailToRecoverPassword();
  // Takes the registration form's user name as it reads now.
  void ModifyUsername();
  // A message from elsewhere, as it was written; or one of the panel's own words, which follows
  // the language.
  void WritePopUpPanel(const std::string& text);
  void WritePopUpPanel(ScreenWord text);
  void CloseIfRegistered();

  // Whether the note of a registered account stands in for the form buttons.
  bool Registered() const;
  // The message box's text while it is shown.
  std::optional<std::string> Message() const;

 protected:
  void OnEnable() override;
};

}  // namespace torchward
