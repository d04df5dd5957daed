/*
 * Moves a highlight over a screen's clickable controls and clicks them from the keyboard. Each
 * Update first gives way to text entry and pointing, then asks Scope which part of the scene the
 * keys act on, lists its controls, moves index_ and places the highlight or clicks. The scope and
 * the highlight are held by weak references, so a panel that has gone reads as null. The index
 * counts within the current scope and starts again at 0 when the scope changes.
 */
#include "screens/keyboard_navigator.h"

#include <string>
#include <vector>

#include "board/map_manager.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "screens/screen_nodes.h"
#include "screens/screen_palette.h"

namespace torchward {
namespace {

// Keeps the order in which the scene lists the buttons, which is the order the highlight follows.
std::vector<engine::Button*> ControlsIn(const engine::Node& scope) {
  std::vector<engine::Button*> buttons;
  scope.GetComponentsInChildren(buttons);
  std::erase_if(buttons, [](const engine::Button* b) { return !b->AcceptsClicks(); });
  return buttons;
}

// The control that answers "leave": in a panel the weapon choice's leave or any "Close..."
// control (the ability panel, giving up, the history, the options, the daily rewards ...); on
// a screen the way back to the menu.
engine::Button* LeaveControl(const std::vector<engine::Button*>& buttons) {
  // The first match in list order wins; the order of the names tested here makes no difference.
  for (engine::Button* button : buttons) {
    const std::string& name = button->GetNode().Name();
    if (name == "NoGrabbingWeapon" || name.starts_with("Close") || name == "BackToMainMenu" ||
        name == "GoToMenu") {
      return button;
    }
  }
  return nullptr;
}

}  // namespace

void KeyboardNavigator::Awake() {
  engine::Node& frame = screen_nodes::Panel(GetScene(), "KeyboardHighlight", {0, 0}, {0, 0},
                                            palette::kFlame.WithAlpha(0.35f));
  frame.SetSortingOrder(1000);
  frame.SetActive(false);
  highlight_ = engine::MakeRef(frame);
}

engine::Node* KeyboardNavigator::Scope() const {
  engine::Node* top = nullptr;
  for (engine::Node* node : GetScene().DrawOrder()) {
    // There is no break: a later match replaces an earlier one, so the panel drawn last becomes
    // the scope.
    if (node->CompareTag("Panel")) {
      top = node;
    }
  }
  if (top != nullptr) {
    return top;
  }
  // The board's arrow keys are its own; elsewhere the whole screen is one panel.
  if (MapManager::TryInstance() != nullptr) {
    return nullptr;
  }
  return &GetScene().Root();
}

namespace {

bool NavigationKeyDown(const engine::Input& input) {
  for (const engine::Key key : input.KeysDown()) {
    switch (key) {
      case engine::Key::kTab:
      case engine::Key::kLeft:
      case engine::Key::kRight:
      case engine::Key::kEnter:
      case engine::Key::kSpace:
      case engine::Key::kEscape:
        return true;
      default:
        break;
    }
  }
  return false;
}

}  // namespace

void KeyboardNavigator::Update() {
  // Read before typing_ is overwritten, so the frame on which the editing ends still counts as
  // typing.
  const bool wasTyping = typing_;
  typing_ = engine::InputField::FindFocused(GetScene()) != nullptr;
  if (typing_ || wasTyping) {
    return;
  }
  const engine::Input& input = GetRuntime().GetInput();
  engine::Node* frame = highlight_.Get();
  const bool pointing = input.MouseButtonDown() || !input.Touches().empty();
  // The highlight shows once the keys are used, and goes when the player points instead; a
  // frame without either costs nothing.
  if (!NavigationKeyDown(input) && (frame == nullptr || !frame->ActiveSelf() || pointing)) {
    if (pointing) {
      Highlight(nullptr);
    }
    return;
  }
  // Reached by a navigation key, or without one while the highlight is showing, so that it keeps
  // up with its control and with a change of scope.
  engine::Node* scope = Scope();
  if (scope != scope_.Get()) {
    scope_ = scope != nullptr ? engine::MakeRef(*scope) : engine::WeakRef<engine::Node>();
    index_ = 0;
  }
  if (scope == nullptr) {
    Highlight(nullptr);
    // On the board, Escape asks whether to give up the run.
    if (input.KeyDown(engine::Key::kEscape)) {
      if (engine::Node* giveUp = GetScene().Root().FindChild("GiveUp")) {
        if (auto* button = giveUp->GetComponent<engine::Button>()) {
          button->Click();
        }
      }
    }
    return;
  }
  const std::vector<engine::Button*> controls = ControlsIn(*scope);
  // An empty list must stop here, since the remainders below divide by its size.
  if (controls.empty()) {
    Highlight(nullptr);
    return;
  }
  // With a board present and not busy, only Tab moves the highlight, even inside a panel.
  const bool boardWaits = MapManager::TryInstance() == nullptr || MapManager::_busy;
  if (input.KeyDown(engine::Key::kTab) || (boardWaits && input.KeyDown(engine::Key::kRight))) {
    index_ = (index_ + 1) % controls.size();
  } else if (boardWaits && input.KeyDown(engine::Key::kLeft)) {
    // Adding the size first keeps the unsigned index from going below zero: with 4 controls, 0
    // becomes (0 + 4 - 1) % 4 = 3.
    index_ = (index_ + controls.size() - 1) % controls.size();
  }
  // The list is rebuilt each time and may have shrunk: index 4 with 3 controls left becomes 1.
  index_ %= controls.size();
  engine::Button* chosen = controls[index_];
  if (input.KeyDown(engine::Key::kEscape)) {
    if (engine::Button* leave = LeaveControl(controls)) {
      leave->Click();
    }
    return;
  }
  // Placed before the click, so nothing here touches the control after its own action has run.
  Highlight(chosen);
  if (input.KeyDown(engine::Key::kEnter) || input.KeyDown(engine::Key::kSpace)) {
    chosen->Click();
  }
}

void KeyboardNavigator::Highlight(engine::Button* button) {
  engine::Node* frame = highlight_.Get();
  if (frame == nullptr) {
    return;
  }
  if (button == nullptr) {
    frame->SetActive(false);
    return;
  }
  const engine::Node& target = button->GetNode();
  frame->SetWorldPosition(target.WorldPosition());
  const engine::Vec3 scale = target.WorldScale();
  // The size is taken as scaled on screen, then widened by 14 each way: a 112 by 72 button at
  // scale 1 gets a 126 by 86 frame.
  frame->SetSize({target.Size().x * scale.x + 14, target.Size().y * scale.y + 14});
  frame->SetActive(true);
}

}  // namespace torchward
