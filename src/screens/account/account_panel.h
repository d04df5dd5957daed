#pragma once

namespace torchward::engine {
class Node;
class Scene;
}  // namespace torchward::engine

namespace torchward {

class MenuManager;
class UIPlayfabRegister;

// The account part of the menu's options panel.
namespace account_panel {

// Puts "OptionsPanel" into the options page `optionsPage` at height `y`: "OpenLogin",
// "OpenRegister" and "OpenRecovery" (in "allButtons"), or the note "textAlreadyLogged" once the
// account is registered. The forms are panels of their own above the options: "loginUI" with
// the entries "username" and "password" and "Login"; "registerUI" with "usernameR",
// "passwordR", "repasswordR", "emailR" and "Register"; "RecoveryUI" with "emailRecovery" and
// "SendEmailToRecoverPassword"; each closes with "CloseLogin", "CloseRegister" or
// "CloseRecovery". Messages show in "panelInfoWithOK" (text "panelInfoText", "ClosePanelInfo").
// PlayFabLogin's account answers are bound to it, and its part of the driver's state goes on
// the menu's node.
UIPlayfabRegister& Build(engine::Scene& scene, MenuManager& menu, engine::Node& optionsPage,
                         float y);

}  // namespace account_panel
}  // namespace torchward
