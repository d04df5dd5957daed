/*
 * Turns the keys of each frame into one highlight that moves over the controls of the topmost
 * panel, or of the screen when none is up. Update settles the scope, gathers its controls, hands
 * the keys to the handler for editing, the board or a panel, then settles the scope again and
 * draws through Place. The highlight is kept as a weak reference to a node and looked up again in
 * each new list, so controls may come and go between frames. Whether it is drawn is a separate
 * flag, so a click can hide it without losing its place.
 */
#include "screens/widgets/keyboard_navigator.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>

#include "board/map_manager.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "screens/widgets/screen_nodes.h"
#include "screens/widgets/screen_palette.h"

namespace torchward {
namespace {

// The highlight's outline: its thickness, and how far it stands off the control.
constexpr float kLine = 5;
// Two more than kLine: the outline is drawn inside the frame's edge, which leaves a gap of 2
// between line and control.
constexpr float kMargin = 7;
constexpr const char* kSides[] = {"Top", "Bottom", "Left", "Right"};

bool AnyDown(const engine::Input& input, std::initializer_list<engine::Key> keys) {
  return std::any_of(keys.begin(), keys.end(),
                     [&input](engine::Key key) { return input.KeyDown(key); });
}

std::optional<std::size_t> IndexOf(const std::vector<KeyControl>& controls,
                                   const engine::Node* node) {
  const auto found =
      std::find_if(controls.begin(), controls.end(),
                   [node](const KeyControl& control) { return control.node == node; });
  // A cleared or expired highlight arrives as null and must count as not found, whatever the
  // search came upon.
  if (node == nullptr || found == controls.end()) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(found - controls.begin());
}

// typeThisFrame matters to text entries alone; it is true only when the key that opens the entry
// is itself typing (text or Backspace).
void Press(const KeyControl& control, bool typeThisFrame) {
  if (control.button != nullptr) {
    control.button->Click();
  } else if (control.field != nullptr) {
    control.field->FocusFromKeys(typeThisFrame);
  }
}

}  // namespace

void KeyboardNavigator::Awake() {
  engine::Scene& scene = GetScene();
  engine::Node& frame = screen_nodes::Panel(scene, "KeyboardHighlight", {0, 0}, {0, 0},
                                            palette::kFlame.WithAlpha(0.18f));
  // Place finds these children again by name and pairs them by index with its own table, so both
  // must keep the order top, bottom, left, right.
  for (const char* side : kSides) {
    screen_nodes::Panel(scene, side, {0, 0}, {0, 0}, palette::kFlame, &frame);
  }
  frame.SetSortingOrder(1000);
  frame.SetActive(false);
  frame_ = engine::MakeRef(frame);
}

KeyboardNavigator::Scope KeyboardNavigator::CurrentScope() {
  // The panel drawn last is on top: the highest sorting order, the later one of equals.
  engine::Node* top = nullptr;
  for (engine::Node* panel : index_.PanelsUp(GetScene())) {
    if (top == nullptr || panel->WorldSortingOrder() >= top->WorldSortingOrder()) {
      top = panel;
    }
  }
  if (top != nullptr) {
    return {top, false};
  }
  // A living MapManager marks the screen as the run's board. With a panel up the flag is false
  // even during a run, which sends the arrows to the panel.
  return {&GetScene().Root(), MapManager::TryInstance() != nullptr};
}

void KeyboardNavigator::Enter(const Scope& scope) {
  // A scope that is destroyed or hidden by now loses its entry, so a panel opened again later
  // starts on its default control.
  std::erase_if(beneath_, [](const auto& entry) {
    const engine::Node* node = entry.first.Get();
    return node == nullptr || !node->ActiveInHierarchy();
  });
  engine::Node* old = scope_.Get();
  // A closing panel is not stored, and neither is the board, whose highlight starts empty each
  // time. Example: B opens over A, so A is stored with its third button; when B closes, A takes
  // that button back and its entry goes.
  if (old != nullptr && old->ActiveInHierarchy() && !onBoard_) {
    std::erase_if(beneath_, [old](const auto& entry) { return entry.first.Get() == old; });
    beneath_.emplace_back(scope_, current_);
  }
  scope_ = engine::MakeRef(*scope.node);
  onBoard_ = scope.board;
  current_ = {};
  const auto kept = std::find_if(beneath_.begin(), beneath_.end(), [&scope](const auto& entry) {
    return entry.first.Get() == scope.node;
  });
  if (kept != beneath_.end()) {
    // The screen and the board share the root node. When the one turns into the other, the entry
    // stored just above is found here and has to be dropped, not restored.
    if (!onBoard_) {
      current_ = kept->second;
    }
    beneath_.erase(kept);
  }
  shown_ = !onBoard_;
}

std::vector<KeyControl> KeyboardNavigator::Controls() {
  const engine::Node* scope = scope_.Get();
  // A scope that has died gives an empty list, on which Resolve clears the highlight and the moves
  // do nothing.
  return scope != nullptr
             ? keyboard_controls::InReadingOrder(index_.Candidates(*scope), current_.Get())
             : std::vector<KeyControl>();
}

bool KeyboardNavigator::NeedsControls() const {
  return shown_ || !onBoard_ || current_.Get() != nullptr;
}

void KeyboardNavigator::Resolve(const std::vector<KeyControl>& controls) {
  if (IndexOf(controls, current_.Get())) {
    return;
  }
  // On the board it stays empty, which is what lets Enter and Space fall through to the ability.
  current_ = {};
  if (!onBoard_) {
    if (const std::optional<std::size_t> start = keyboard_controls::DefaultIndex(controls)) {
      current_ = engine::MakeRef(*controls[*start].node);
    }
  }
}

// The pointer leads into the caller's list, so it holds only while that list is neither changed
// nor destroyed; Act also subtracts the list's start from it to get the index.
const KeyControl* KeyboardNavigator::Current(const std::vector<KeyControl>& controls) const {
  const std::optional<std::size_t> index = IndexOf(controls, current_.Get());
  return index ? &controls[*index] : nullptr;
}

void KeyboardNavigator::Act(Move move, const std::vector<KeyControl>& controls) {
  if (move == Move::kNone) {
    return;
  }
  shown_ = true;
  if (move == Move::kLeave) {
    if (const KeyControl* leave = keyboard_controls::Leave(controls)) {
      Press(*leave, false);
    }
    return;
  }
  const KeyControl* from = Current(controls);
  if (from == nullptr) {
    // Nothing highlighted (the board before Tab): the first move lands on the default.
    if (const std::optional<std::size_t> start = keyboard_controls::DefaultIndex(controls)) {
      current_ = engine::MakeRef(*controls[*start].node);
    }
    return;
  }
  // A highlight was found, so the list is not empty and the remainder is defined. With three
  // controls, next from 2 gives 3 % 3 = 0 and previous from 0 gives (0 + 3 - 1) % 3 = 2; adding
  // the size first keeps the unsigned value from wrapping below zero.
  const auto at = static_cast<std::size_t>(from - controls.data());
  const std::size_t next = move == Move::kNext ? (at + 1) % controls.size()
                                               : (at + controls.size() - 1) % controls.size();
  current_ = engine::MakeRef(*controls[next].node);
}

void KeyboardNavigator::EditingKeys(engine::InputField& editing, const engine::Input& input,
                                    const std::vector<KeyControl>& controls) {
  // A click can start the editing too, so the highlight is first brought to the entry; the move
  // below then counts from there.
  if (IndexOf(controls, &editing.GetNode())) {
    current_ = engine::MakeRef(editing.GetNode());
  }
  using engine::Key;
  // The entry has no caret to move: the arrows leave it, as Tab and Enter do.
  Move move = Move::kNone;
  if (input.KeyDown(Key::kEscape)) {
    move = Move::kLeave;
  } else if (AnyDown(input, {Key::kTab, Key::kEnter, Key::kRight, Key::kDown})) {
    // Space is not among these keys because it is text while an entry is edited.
    move = Move::kNext;
  } else if (AnyDown(input, {Key::kLeft, Key::kUp})) {
    move = Move::kPrevious;
  }
  if (move != Move::kNone) {
    // The editing ends before the move, because on Escape the move clicks a button, and that click
    // may close the panel holding the entry.
    editing.EndEdit();
    Act(move, controls);
  }
}

void KeyboardNavigator::PanelKeys(const engine::Input& input,
                                  const std::vector<KeyControl>& controls) {
  using engine::Key;
  // The board takes no input while a panel is up: the arrows are the panel's.
  if (input.KeyDown(Key::kEscape)) {
    Act(Move::kLeave, controls);
    // The click may have closed the panel, so the list is not read again.
    return;
  }
  if (AnyDown(input, {Key::kTab, Key::kRight, Key::kDown})) {
    Act(Move::kNext, controls);
  } else if (AnyDown(input, {Key::kLeft, Key::kUp})) {
    Act(Move::kPrevious, controls);
  }
  // Looked up after the move, so Tab and Enter arriving in one frame press the control just
  // reached.
  const KeyControl* current = Current(controls);
  if (current == nullptr) {
    return;
  }
  // Tested before the typed text, so Space on a highlighted entry opens it without typing a blank.
  if (AnyDown(input, {Key::kEnter, Key::kSpace})) {
    shown_ = true;
    Press(*current, false);
  } else if (current->field != nullptr &&
             (!input.TextTyped().empty() || input.KeyDown(Key::kBackspace))) {
    shown_ = true;
    Press(*current, true);
  }
}

void KeyboardNavigator::BoardKeys(const engine::Input& input,
                                  const std::vector<KeyControl>& controls) {
  using engine::Key;
  if (AnyDown(input, {Key::kUp, Key::kDown, Key::kLeft, Key::kRight})) {
    // Forgetting the control as well means that the next Enter or Space uses the ability. Update
    // passes an empty list on such a frame, so this branch returns before the list is read.
    shown_ = false;
    current_ = {};
    return;
  }
  if (input.KeyDown(Key::kEscape)) {
    if (engine::Node* giveUp = GetScene().Root().FindChild("GiveUp")) {
      if (auto* button = giveUp->GetComponent<engine::Button>()) {
        button->Click();
      }
    }
    return;
  }
  if (input.KeyDown(Key::kTab)) {
    Act(Move::kNext, controls);
  }
  if (!AnyDown(input, {Key::kEnter, Key::kSpace})) {
    return;
  }
  // A control whose highlight a click has hidden does not count: the keys then go to the ability,
  // although current_ may still name that control.
  if (const KeyControl* current = shown_ ? Current(controls) : nullptr) {
    Press(*current, false);
  } else if (MapManager* manager = MapManager::TryInstance();
             manager != nullptr && manager->habilityButton != nullptr) {
    manager->habilityButton->Click();
  }
}

void KeyboardNavigator::Update() {
  const engine::Input& input = GetRuntime().GetInput();
  // The highlight goes when the player points instead, and comes back with a key or when a
  // panel opens, even one the pointer opened.
  const bool pointing =
      input.MouseButtonDown() ||
      std::any_of(input.Touches().begin(), input.Touches().end(), [](const engine::Touch& touch) {
        return touch.phase == engine::TouchPhase::kBegan;
      });
  // Done before the scope is checked, so that Enter can show the highlight again for a panel
  // opened by this same click.
  if (pointing) {
    shown_ = false;
  }
  Scope scope = CurrentScope();
  bool entered = false;
  if (scope.node != scope_.Get() || scope.board != onBoard_) {
    Enter(scope);
    entered = true;
  }
  engine::InputField* editing = engine::InputField::FindFocused(GetScene());
  // An entry ends its own editing on Enter; the highlight then moves on as from the entry.
  const bool endedByEnter = editing == nullptr && wasEditing_ && input.KeyDown(engine::Key::kEnter);
  const bool endedElsewise = editing == nullptr && wasEditing_ && !endedByEnter;
  // Updated ahead of the early return below, so the next frame compares with this one even when
  // nothing else happens.
  wasEditing_ = editing != nullptr;
  const bool keys = !input.KeysDown().empty() || !input.TextTyped().empty();
  // An idle frame with the highlight hidden costs no list. While it shows, the work goes on each
  // frame, so the outline follows a control that moves.
  if (!keys && !shown_ && !entered) {
    Place({});
    return;
  }
  // A board move clears the highlight whatever it was on: the scope's controls are not needed
  // for it.
  const bool boardMove = onBoard_ && editing == nullptr && !endedByEnter && !endedElsewise &&
                         AnyDown(input, {engine::Key::kUp, engine::Key::kDown, engine::Key::kLeft,
                                         engine::Key::kRight});
  std::vector<KeyControl> controls;
  if (!boardMove) {
    controls = Controls();
    Resolve(controls);
  }
  if (editing != nullptr) {
    EditingKeys(*editing, input, controls);
  } else if (endedByEnter) {
    Act(Move::kNext, controls);
  } else if (endedElsewise) {
    // The click or the game that ended the editing had this frame.
  } else if (onBoard_) {
    BoardKeys(input, controls);
  } else {
    PanelKeys(input, controls);
  }
  // A press may have opened or closed a panel, whose highlight shows in this very frame, or
  // changed what the scope holds.
  scope = CurrentScope();
  if (scope.node != scope_.Get() || scope.board != onBoard_) {
    Enter(scope);
  }
  // A press may have destroyed nodes the first list points to, so the list is built again before
  // Place reads it. When NeedsControls is false the highlight is hidden and Place reads no
  // control.
  if ((keys || entered) && NeedsControls()) {
    controls = Controls();
    Resolve(controls);
  }
  Place(controls);
}

void KeyboardNavigator::Place(const std::vector<KeyControl>& controls) {
  engine::Node* frame = frame_.Get();
  if (frame == nullptr) {
    return;
  }
  const KeyControl* target = shown_ ? Current(controls) : nullptr;
  if (target == nullptr) {
    frame->SetActive(false);
    shownOn_ = {};
    return;
  }
  const engine::Node& node = *target->node;
  const engine::Vec3 scale = node.WorldScale();
  // The frame has no parent, so the control's world scale is multiplied in here. A 200 by 60
  // control at scale 1 gets a frame of 214 by 74.
  const engine::Vec2 size{node.Size().x * scale.x + 2 * kMargin,
                          node.Size().y * scale.y + 2 * kMargin};
  frame->SetWorldPosition(node.WorldPosition());
  frame->SetSize(size);
  // Centres of the sides, half a line inside the frame's edge: for 214 by 74 they are 104.5 and
  // 34.5. The top side takes the negative y because y grows downwards.
  const engine::Vec2 halves{(size.x - kLine) / 2, (size.y - kLine) / 2};
  const struct {
    engine::Vec2 at;
    engine::Vec2 size;
  } sides[] = {{{0, -halves.y}, {size.x, kLine}},
               {{0, halves.y}, {size.x, kLine}},
               {{-halves.x, 0}, {kLine, size.y}},
               {{halves.x, 0}, {kLine, size.y}}};
  for (std::size_t i = 0; i < std::size(kSides); ++i) {
    if (engine::Node* side = frame->FindChild(kSides[i])) {
      side->SetLocalPosition({sides[i].at.x, sides[i].at.y, 0});
      side->SetSize(sides[i].size);
    }
  }
  frame->SetActive(true);
  shownOn_ = engine::MakeRef(*target->node);
}

std::string KeyboardNavigator::ScreenStateJson() const {
  const engine::Node* frame = frame_.Get();
  const engine::Node* on = shownOn_.Get();
  const bool shown = frame != nullptr && frame->ActiveSelf() && on != nullptr;
  const nlohmann::json state = {{"focus", shown ? nlohmann::json(on->Name()) : nlohmann::json()}};
  // With the replace handler a name that is not valid UTF-8 gets replacement characters; the
  // default handler would throw.
  return state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace torchward
