#pragma once

#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/life_token.h"

namespace torchward::engine {
class Label;
class Node;
}  // namespace torchward::engine

namespace torchward {

// The main menu's information pop-up: a panel with a text and an OK button that hides it. The
// backend account writes its messages and the gem confirmation into it.
class MenuInfoPopup : public engine::Component {
 public:
  MenuInfoPopup(engine::Node* panel, engine::Label* text);

  // Shows the panel with that text.
  void WritePopUpPanel(const std::string& text);
  // What the OK button does.
  void Hide();
  // The text shown, or none while the panel is hidden.
  std::optional<std::string> Shown() const;

 private:
  engine::WeakRef<engine::Node> panel_;
  engine::WeakRef<engine::Label> text_;
};

}  // namespace torchward
