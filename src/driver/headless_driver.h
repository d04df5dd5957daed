#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <vector>

#include "driver/script_command.h"
#include "driver/state_log.h"
#include "engine/input.h"
#include "engine/math.h"

namespace torchward::engine {
class Runtime;
class SettableClock;
}  // namespace torchward::engine

namespace torchward {

// Plays script commands on the real runtime, as a player's hands and a tester's debug
// console would: inputs land through engine::Input and take one frame at the fixed step,
// buttons are pressed as a click presses them, and `state` writes one line of JSON to the
// output and flushes it at once (a program driving the game over a pipe reads each answer as
// it comes). Debug set-ups change the game directly and step no frame. While it lives it keeps
// the log's lines for the next `state`.
class HeadlessDriver {
 public:
  HeadlessDriver(engine::Runtime& runtime, std::ostream& out);

  // Carries out one command. Throws DriverError when the command cannot be carried out (a
  // scene, button or record no one knows, a board command outside a run); whatever a frame
  // of the game itself throws passes through.
  void Run(const ScriptCommand& command);
  // Steps frames at the fixed step. Before each one the backend client has answered every
  // call made so far, so the answers land on the same frames whatever the worker's speed.
  void StepSettled(int frames);

 private:
  void Do(const StepFrames& step);
  void Do(const SendInputs& send);
  void Do(const PressButton& press);
  void Do(const TypeText& type);
  void Do(const TypeKeys& keys);
  void Do(const OpenScene& open);
  void Do(const PrintState& print);
  void Do(const DealCard& deal);
  void Do(const SetHeroHealth& health);
  void Do(const SetHeroWeapon& weapon);
  void Do(const SetRunCoins& coins);
  void Do(const SetProfileField& field);
  void Do(const AppendProfileList& append);
  void Do(const SetClock& clock);
  void Do(const HoldInput& hold);
  void Do(const ReleaseHeld& release);
  void Do(const DragHeld& drag);
  void Do(const HoverPointer& hover);
  // The screen point of a board card's centre.
  engine::Vec2 CardPoint(int row, int column) const;

  engine::Runtime& runtime_;
  std::ostream& out_;
  StateLog log_;
  // The device clock of the first `clock` command on; until then the runtime's own.
  std::shared_ptr<engine::SettableClock> clock_;
  // What `hold` holds down until `release`: a finger at its point, or an arrow key.
  std::optional<engine::Vec2> heldFinger_;
  std::optional<engine::Key> heldKey_;
};

}  // namespace torchward
