#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/input.h"
#include "engine/math.h"

namespace torchward {

// One line of a headless script, read into what it asks for. The parser only reads: whether a
// named button, enemy or profile member exists is for the driver to find out when it runs.
// `wait` is read into frames, and `tap`, `click` and `key` into a frame of inputs (of one
// input, or of several with `together`), so the driver has one way to step and one to send.

struct TapInput {
  int row = 0;
  int column = 0;
  bool operator==(const TapInput&) const = default;
};
struct ClickInput {
  engine::Vec2 point;  // screen points, origin at the top left
  bool operator==(const ClickInput&) const = default;
};
struct KeyInput {
  engine::Key key = engine::Key::kUp;
  bool operator==(const KeyInput&) const = default;
};
using FrameInput = std::variant<TapInput, ClickInput, KeyInput>;

// `frames N`, `wait SECONDS`.
struct StepFrames {
  int frames = 0;
  bool operator==(const StepFrames&) const = default;
};
// `tap`, `click`, `key` and `together`: inputs landing in one frame.
struct SendInputs {
  std::vector<FrameInput> inputs;
  bool operator==(const SendInputs&) const = default;
};
// `hold ROW COL SECONDS`: a finger comes down on the card and rests there; `hold KEY SECONDS`
// the same with an arrow key. Either stays down until `release`.
struct HoldInput {
  std::variant<TapInput, KeyInput> what;
  int frames = 0;
  bool operator==(const HoldInput&) const = default;
};
// `release`: lets go of what `hold` holds, where it is now.
struct ReleaseHeld {
  bool operator==(const ReleaseHeld&) const = default;
};
// `drag ROW COL`: the held finger slides onto another card.
struct DragHeld {
  int row = 0;
  int column = 0;
  bool operator==(const DragHeld&) const = default;
};
// `hover X Y`: the mouse pointer moves to a screen point and rests there, no button down.
struct HoverPointer {
  engine::Vec2 point;
  bool operator==(const HoverPointer&) const = default;
};
struct PressButton {
  std::string name;
  bool operator==(const PressButton&) const = default;
};
struct TypeText {
  std::string name;
  std::string text;
  bool operator==(const TypeText&) const = default;
};
// `keys TEXT`: typed character by character, one frame each, as a keyboard types.
struct TypeKeys {
  std::string text;
  bool operator==(const TypeKeys&) const = default;
};
struct OpenScene {
  std::string name;
  bool operator==(const OpenScene&) const = default;
};
struct PrintState {
  bool operator==(const PrintState&) const = default;
};

enum class DealKind { Enemy, Item, Weapon, Empty };
// `deal ROW COL enemy|item|weapon NAME N` and `deal ROW COL empty` (no name, number 0).
struct DealCard {
  int row = 0;
  int column = 0;
  DealKind kind = DealKind::Empty;
  std::string name;
  std::int32_t number = 0;
  bool operator==(const DealCard&) const = default;
};
struct SetHeroHealth {
  std::int32_t health = 0;
  bool operator==(const SetHeroHealth&) const = default;
};
// `hero weapon NAME D`; damage 0 leaves the hero unarmed.
struct SetHeroWeapon {
  std::string name;
  std::int32_t damage = 0;
  bool operator==(const SetHeroWeapon&) const = default;
};
struct SetRunCoins {
  std::int32_t coins = 0;
  bool operator==(const SetRunCoins&) const = default;
};
// `profile FIELD VALUE`: value is the text as written (JSON when it reads as JSON).
struct SetProfileField {
  std::string field;
  std::string value;
  bool operator==(const SetProfileField&) const = default;
};
// `profile FIELD + NAME`.
struct AppendProfileList {
  std::string field;
  std::string name;
  bool operator==(const AppendProfileList&) const = default;
};

// `clock YYYY-MM-DDTHH:MM:SSZ`: the device clock, in UTC.
struct SetClock {
  std::chrono::sys_seconds now;
  bool operator==(const SetClock&) const = default;
};

using ScriptCommand =
    std::variant<StepFrames, SendInputs, PressButton, TypeText, OpenScene, PrintState, DealCard,
                 SetHeroHealth, SetHeroWeapon, SetRunCoins, SetProfileField, AppendProfileList,
                 SetClock, TypeKeys, HoldInput, ReleaseHeld, DragHeld, HoverPointer>;

// A line read: its command, none for a blank or comment line, or the reason it was refused.
struct ParsedLine {
  std::optional<ScriptCommand> command;
  std::string error;  // empty when the line was read
  bool operator==(const ParsedLine&) const = default;
};

// The most frames one `frames` or `wait` may ask for.
inline constexpr int kMaxScriptFrames = 100'000'000;

// Reads one line. A `#` at the start of a word begins a comment that runs to the end of the
// line. Any text is safe to give; what cannot be read comes back as an error text.
ParsedLine ParseScriptCommand(std::string_view line);

}  // namespace torchward
