/*
 * Runs an endless coroutine that waits, then punches the scale of each listed node in turn. Start
 * launches it the first time and OnEnable after that, with `started_` telling the two cases apart.
 */
#include "screens/punch_scale_group.h"

#include "engine/node.h"
#include "engine/runtime.h"

namespace torchward {

void PunchScaleGroup::Start() {
  started_ = true;
  StartSequence(PunchInTurn());
}

void PunchScaleGroup::OnEnable() {
  if (started_) {
    StartSequence(PunchInTurn());
  }
}

engine::Sequence PunchScaleGroup::PunchInTurn() {
  while (true) {
    co_await engine::Wait(_delay);
    // A copy: the screen may change the list between punches.
    const std::vector<engine::WeakRef<engine::Node>> objects = _punchObjects;
    for (const engine::WeakRef<engine::Node>& object : objects) {
      // A node that is gone is skipped, but its pause still passes.
      if (engine::Node* node = object.Get()) {
        GetRuntime().Tweens().PunchScale(*node, {_additiveScale, _additiveScale, 0}, _speed, 10, 1);
      }
      co_await engine::Wait(_delayInBetween);
    }
  }
}

}  // namespace torchward
