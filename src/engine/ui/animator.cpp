#include "engine/ui/animator.h"

#include <algorithm>
#include <utility>

namespace torchward::engine {

void Animator::AddState(std::string name, AnimatorCondition condition, double duration,
                        Callback onEnter) {
  State state{std::move(name), std::move(condition), duration, std::move(onEnter)};
  const auto same = std::find_if(states_.begin(), states_.end(),
                                 [&state](const State& s) { return s.name == state.name; });
  if (same != states_.end()) {
    *same = std::move(state);
  } else {
    states_.push_back(std::move(state));
  }
}

void Animator::OnStateEnd(const std::string& name, Callback callback) {
  endHooks_[name].push_back(std::move(callback));
}

void Animator::SetBool(const std::string& parameter, bool value) {
  parameters_[parameter] = value;
  if (!IsActiveAndEnabled()) {
    return;
  }
  const auto entered = std::find_if(states_.begin(), states_.end(), [&](const State& state) {
    return state.condition.parameter == parameter && state.condition.value == value;
  });
  if (entered != states_.end()) {
    Enter(*entered);
  }
}

bool Animator::GetBool(std::string_view parameter) const {
  const auto found = parameters_.find(parameter);
  return found != parameters_.end() && found->second;
}

void Animator::Enter(const State& declared) {
  const State state = declared;  // onEnter may declare states, moving the one we hold
  StopSequence(playback_);
  const unsigned entry = ++entries_;
  current_ = state.name;
  playing_ = true;
  if (state.onEnter) {
    state.onEnter();
  }
  // onEnter may have entered another state or disabled the animator: that one stands.
  if (entry == entries_ && IsActiveAndEnabled()) {
    playback_ = StartSequence(Play(state.name, state.duration));
  }
}

Sequence Animator::Play(std::string name, double duration) {
  co_await Wait(std::max(0.0, duration));
  playing_ = false;
  const auto hooks = endHooks_.find(name);
  if (hooks == endHooks_.end()) {
    co_return;
  }
  // A hook may enter a state, add hooks or destroy the animator; run the list as it was.
  const std::vector<Callback> toRun = hooks->second;
  for (const Callback& hook : toRun) {
    if (hook) {
      hook();
    }
  }
}

}  // namespace torchward::engine
