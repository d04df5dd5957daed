#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/life_token.h"
#include "screens/widgets/key_control_index.h"
#include "screens/widgets/keyboard_controls.h"
#include "screens/widgets/screen_state_source.h"

namespace torchward {

namespace engine {
class Input;
class InputField;
class Node;
}  // namespace engine

// Lets every screen be played with the keys alone. The top panel (or the screen, when none is
// up) is the scope; a highlight shows on its default control the moment it opens (see
// keyboard_controls), and Tab, Left/Right and Up/Down move it in reading order, Enter or Space
// press it, Escape answers "leave". A highlighted text entry takes what is typed (Enter or
// Space start its editing without typing); while it is edited the keys type, Tab, Enter and
// the arrows end the editing and move on, and Escape ends it and leaves. A panel covered by
// another, and the screen, keep their highlight until they are back on top. A tap or a click
// puts the highlight away until the next key or the next panel.
//
// On the board with no panel up the arrow keys are the board's and Escape offers to give up the
// run; Tab highlights the board's own controls (the ability, the give-up flag), Enter or Space
// press the highlighted one, or with none the ability.
//
// Its part of the driver's state is {"focus": the highlighted control's node name, or null}.
class KeyboardNavigator : public engine::Component, public ScreenStateSource {
 public:
  std::string ScreenStateJson() const override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct Scope {
    engine::Node* node = nullptr;
    bool board = false;  // the run's board with no panel up
  };
  enum class Move { kNone, kNext, kPrevious, kLeave };

  Scope CurrentScope();
  // Makes `scope` the one the keys act on, keeping the old one's highlight while it stays up.
  void Enter(const Scope& scope);
  void EditingKeys(engine::InputField& editing, const engine::Input& input,
                   const std::vector<KeyControl>& controls);
  void PanelKeys(const engine::Input& input, const std::vector<KeyControl>& controls);
  void BoardKeys(const engine::Input& input, const std::vector<KeyControl>& controls);
  void Act(Move move, const std::vector<KeyControl>& controls);
  // The scope's controls, the highlighted one held among them.
  std::vector<KeyControl> Controls();
  // Whether Resolve or Place would look at the controls: off the board, or with a highlight.
  bool NeedsControls() const;
  // On a panel or screen the highlight is always on a control: its default when none (or a
  // gone one) is. On the board none is until Tab.
  void Resolve(const std::vector<KeyControl>& controls);
  const KeyControl* Current(const std::vector<KeyControl>& controls) const;
  void Place(const std::vector<KeyControl>& controls);

  // Asked every frame, so it walks the tree only after the tree changed.
  KeyControlIndex index_;
  engine::WeakRef<engine::Node> scope_;
  bool onBoard_ = false;
  engine::WeakRef<engine::Node> current_;
  bool shown_ = false;
  bool wasEditing_ = false;
  // The highlights of the scopes beneath the top one, by scope.
  std::vector<std::pair<engine::WeakRef<engine::Node>, engine::WeakRef<engine::Node>>> beneath_;
  engine::WeakRef<engine::Node> frame_;
  engine::WeakRef<engine::Node> shownOn_;
};

}  // namespace torchward
