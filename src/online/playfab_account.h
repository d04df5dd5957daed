#pragma once

#include <string>

namespace torchward {

class BackendLink;
class LoginPanelTexts;
struct PlayFabError;

// The account's own operations: a user name, password and e-mail attached to the account
// signed in, the password-recovery mail, and the display name asked for on the name panel.
class PlayFabAccount {
 public:
  PlayFabAccount(const BackendLink& link, LoginPanelTexts& panels) : link_(link), panels_(panels) {}

  // A display name was accepted on this screen.
  bool validateName = false;

  // Attaches a user name, password and e-mail to the account signed in, then signs in with
  // them.
  void SingInNewAccountPlayFab(const std::string& username, const std::string& password,
                               const std::string& email);
  // Sends the password-recovery mail to `email`.
  void RecoverPassword(const std::string& email);

  // The name panel's controls: register the typed name, close the panel, or try `name`.
  void RegisterName();
  void EscValidateName();
  void CheckName(const std::string& name);

 private:
  void OnValidateName();
  void OnFailName(const PlayFabError& error);
  // Opens the daily reward calendar once the tutorial is done, else the first run.
  void ValidateName();

  const BackendLink& link_;
  LoginPanelTexts& panels_;
};

}  // namespace torchward
