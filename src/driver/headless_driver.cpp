#include "driver/headless_driver.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "board/board_layout.h"
#include "driver/board_setup.h"
#include "driver/driver_error.h"
#include "driver/game_state_json.h"
#include "driver/profile_setup.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/settable_clock.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "screens/widgets/utf8_text.h"
#include "services/client_api.h"

namespace torchward {
namespace {

// The scene's live nodes named `name` that carry a T, hidden ones too, in scene order.
template <class T>
void CollectNamed(const engine::Node& node, const std::string& name, std::vector<T*>& found,
                  bool& nameSeen) {
  for (const auto& child : node.Children()) {
    if (child->IsDestroyed()) {
      continue;
    }
    if (child->Name() == name) {
      nameSeen = true;
      if (T* component = child->GetComponent<T>()) {
        found.push_back(component);
      }
    }
    CollectNamed(*child, name, found, nameSeen);
  }
}

// The first control of that name that a click would reach now; none when every one is hidden
// or locked. A name no control of the screen has is the script's mistake.
template <class T>
T* ReachableControl(const engine::Scene& scene, const std::string& name, const char* what) {
  std::vector<T*> found;
  bool nameSeen = false;
  CollectNamed(scene.Root(), name, found, nameSeen);
  if (found.empty()) {
    const std::string quoted = "\"" + name + "\"";
    throw DriverError(
        (nameSeen ? quoted + " has no " + what : "no " + std::string(what) + " named " + quoted) +
        " on \"" + scene.Name() + "\"");
  }
  for (T* control : found) {
    if (control->AcceptsClicks()) {
      return control;
    }
  }
  return nullptr;
}

// Fingers of one frame get their own ids; each script tap reuses them, so a new tap replaces
// the last one's lifted finger as a new touch on a phone would.
constexpr int kFirstTouchId = 1;
// The finger `hold` rests, apart from the taps' ones.
constexpr int kHeldTouchId = 0;

}  // namespace

HeadlessDriver::HeadlessDriver(engine::Runtime& runtime, std::ostream& out)
    : runtime_(runtime), out_(out) {}

void HeadlessDriver::Run(const ScriptCommand& command) {
  std::visit([this](const auto& each) { Do(each); }, command);
}

void HeadlessDriver::StepSettled(int frames) {
  for (int i = 0; i < frames; ++i) {
    if (ClientApi* api = runtime_.Services().TryGet<ClientApi>()) {
      api->WaitUntilAnswered();
    }
    runtime_.Step(engine::Runtime::kFixedStep);
  }
}

void HeadlessDriver::Do(const StepFrames& step) {
  StepSettled(step.frames);
}

engine::Vec2 HeadlessDriver::CardPoint(int row, int column) const {
  const engine::Vec3 world =
      BoardLayout::WorldPoint({static_cast<float>(row), static_cast<float>(column)});
  return runtime_.GetCamera().WorldToScreen({world.x, world.y});
}

void HeadlessDriver::Do(const SendInputs& send) {
  engine::Input& input = runtime_.GetInput();
  int fingers = 0;
  // Each input is let go within its frame, as a quick tap, click or key press is: the frame
  // sees it go down (and the board takes a tapped card in it), and it is up by the next.
  for (const FrameInput& frameInput : send.inputs) {
    if (const auto* tap = std::get_if<TapInput>(&frameInput)) {
      const engine::Vec2 screen = CardPoint(tap->row, tap->column);
      const int id = kFirstTouchId + fingers++;
      input.TouchBegan(id, screen);
      input.TouchEnded(id, screen);
    } else if (const auto* click = std::get_if<ClickInput>(&frameInput)) {
      input.PressMouse(click->point);
      input.ReleaseMouse(click->point);
    } else if (const auto* key = std::get_if<KeyInput>(&frameInput)) {
      input.PressKey(key->key);
      if (heldKey_ != key->key) {
        input.ReleaseKey(key->key);
      }
    }
  }
  StepSettled(1);
}

void HeadlessDriver::Do(const HoldInput& hold) {
  if (heldFinger_ || heldKey_) {
    throw DriverError("hold: something is held already; release it first");
  }
  engine::Input& input = runtime_.GetInput();
  if (const auto* tap = std::get_if<TapInput>(&hold.what)) {
    heldFinger_ = CardPoint(tap->row, tap->column);
    input.TouchBegan(kHeldTouchId, *heldFinger_);
  } else {
    heldKey_ = std::get<KeyInput>(hold.what).key;
    input.PressKey(*heldKey_);
  }
  // The press lands in the first of its frames however short the hold.
  StepSettled(std::max(1, hold.frames));
}

void HeadlessDriver::Do(const ReleaseHeld&) {
  engine::Input& input = runtime_.GetInput();
  if (heldFinger_) {
    input.TouchEnded(kHeldTouchId, *heldFinger_);
    heldFinger_.reset();
  } else if (heldKey_) {
    input.ReleaseKey(*heldKey_);
    heldKey_.reset();
  } else {
    throw DriverError("release: nothing is held");
  }
  StepSettled(1);
}

void HeadlessDriver::Do(const DragHeld& drag) {
  if (!heldFinger_) {
    throw DriverError("drag: no finger is held");
  }
  heldFinger_ = CardPoint(drag.row, drag.column);
  runtime_.GetInput().TouchMoved(kHeldTouchId, *heldFinger_);
  StepSettled(1);
}

void HeadlessDriver::Do(const HoverPointer& hover) {
  runtime_.GetInput().MoveMouse(hover.point);
  StepSettled(1);
}

void HeadlessDriver::Do(const PressButton& press) {
  if (engine::Button* button =
          ReachableControl<engine::Button>(runtime_.ActiveScene(), press.name, "button")) {
    button->Click();
  }
}

void HeadlessDriver::Do(const TypeText& type) {
  if (engine::InputField* field =
          ReachableControl<engine::InputField>(runtime_.ActiveScene(), type.name, "input field")) {
    field->SetText(type.text);
  }
}

void HeadlessDriver::Do(const TypeKeys& keys) {
  engine::Input& input = runtime_.GetInput();
  const std::string_view text = keys.text;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = Utf8CharacterLength(text, at);
    const std::string_view character = text.substr(at, length);
    at += length;
    // The window hears the space bar as a key as well as a typed space.
    if (character == " ") {
      input.PressKey(engine::Key::kSpace);
    }
    input.TypeText(std::string(character));
    StepSettled(1);
  }
}

void HeadlessDriver::Do(const OpenScene& open) {
  if (!runtime_.Scenes().HasScene(open.name)) {
    throw DriverError("scene: no scene named \"" + open.name + "\"");
  }
  runtime_.Scenes().LoadScene(open.name);
}

void HeadlessDriver::Do(const PrintState&) {
  out_ << GameStateJson(runtime_, log_) << '\n' << std::flush;
}

void HeadlessDriver::Do(const DealCard& deal) {
  BoardSetup::Deal(runtime_.ActiveScene(), deal);
}

void HeadlessDriver::Do(const SetHeroHealth& health) {
  BoardSetup::HeroHealth(runtime_.ActiveScene(), health);
}

void HeadlessDriver::Do(const SetHeroWeapon& weapon) {
  BoardSetup::HeroWeapon(runtime_.ActiveScene(), weapon);
}

void HeadlessDriver::Do(const SetRunCoins& coins) {
  BoardSetup::RunCoins(coins);
}

void HeadlessDriver::Do(const SetProfileField& field) {
  ProfileSetup::SetField(field);
}

void HeadlessDriver::Do(const AppendProfileList& append) {
  ProfileSetup::Append(append);
}

void HeadlessDriver::Do(const SetClock& clock) {
  if (clock_) {
    clock_->Set(clock.now);
  } else {
    clock_ = std::make_shared<engine::SettableClock>(runtime_.GetTime(), clock.now);
  }
  runtime_.Services().Provide<engine::Clock>(clock_);
}

}  // namespace torchward
