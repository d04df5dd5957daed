#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/sequence.h"

namespace torchward::engine {

// The bool parameter value that enters a state.
struct AnimatorCondition {
  std::string parameter;
  bool value = true;
};

// A small state machine for on-screen motion, as the dialogue box ("IsOpen") and the
// bestiary's page turns use. Each state is declared in code with the parameter value that
// enters it, how long it plays, and an onEnter action that starts the motion with tweens: the
// animator itself moves nothing. The end hooks of a state run once its duration has passed in
// game time.
//
// Every SetBool that gives a parameter a state's value enters that state (the first declared,
// when several share the condition), even when the parameter had the value already; entering
// the playing state again restarts it, and entering another cuts the playing one short without
// its end hooks. While the component is disabled, SetBool only records the value; disabling it
// stops the playing state without its end hooks.
class Animator : public Component {
 public:
  using Callback = std::function<void()>;

  // Declares a state; a state of the same name is replaced. A duration of 0 or less ends the
  // state at the next frame.
  void AddState(std::string name, AnimatorCondition condition, double duration,
                Callback onEnter = {});
  // Adds an end hook; the state may be declared later.
  void OnStateEnd(const std::string& name, Callback callback);

  void SetBool(const std::string& parameter, bool value);
  // False for a parameter never set.
  bool GetBool(std::string_view parameter) const;

  // The state entered last (it stays current after it ends); empty before any.
  const std::string& CurrentState() const { return current_; }
  // Whether the current state's duration is still running.
  bool IsPlaying() const { return playing_; }

 protected:
  void OnDisable() override { playing_ = false; }

 private:
  struct State {
    std::string name;
    AnimatorCondition condition;
    double duration = 0;
    Callback onEnter;
  };

  void Enter(const State& state);
  Sequence Play(std::string name, double duration);

  std::vector<State> states_;
  std::map<std::string, std::vector<Callback>, std::less<>> endHooks_;
  std::map<std::string, bool, std::less<>> parameters_;
  std::string current_;
  bool playing_ = false;
  SequenceHandle playback_;
  unsigned entries_ = 0;  // counts entries, so an onEnter that enters another state wins
};

}  // namespace torchward::engine
