#pragma once

namespace torchward::engine {
class Node;
class Scene;
}  // namespace torchward::engine

namespace torchward {

class PlayFabLogin;

// The backend account's panels on the menu, bound to `login`: the version banner
// ("panelVersion", its text "panelVersionText"), the display-name panel ("panelName" with the
// entry "playerName" and the buttons "RegisterName" and "EscValidateName"), its message box
// ("panelInfo", its text "info", closed by "panelInfoOk"), and the daily reward window
// `dailyReward` that an accepted name opens. They also give the driver's state its member
// "account".
void BuildPlayFabLoginPanels(engine::Scene& scene, PlayFabLogin& login, engine::Node& dailyReward);

}  // namespace torchward
