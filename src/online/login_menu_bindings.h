#pragma once

#include <functional>
#include <string>

#include "engine/life_token.h"

namespace torchward::engine {
class InputField;
class Label;
class Node;
}  // namespace torchward::engine

namespace torchward {

// What the "Menu" screen's builder binds into the backend account: its panels and its hooks.
// All empty on the other screens, where the account only talks to the backend.
struct LoginMenuBindings {
  engine::WeakRef<engine::Node> panelVersion;
  engine::WeakRef<engine::Label> panelVersionText;
  engine::WeakRef<engine::Node> panelName;
  engine::WeakRef<engine::InputField> playerName;
  engine::WeakRef<engine::Node> panelInfo;
  engine::WeakRef<engine::Label> info;
  engine::WeakRef<engine::Node> dailyReward;

  // The refresh of the menu's video counter (the init of the MenuManager on the object
  // "Menu"), its information pop-up, the account panel's message box and the closing of the
  // account panel's forms.
  std::function<void()> menuInit;
  std::function<void(const std::string&)> writePopUpPanel;
  std::function<void(const std::string&)> writeAccountPanel;
  std::function<void()> closeIfRegistered;
};

}  // namespace torchward
