#pragma once

#include <string>
#include <utility>

#include "engine/component.h"

namespace torchward {

// The hook at the end of one of the bestiary book's page-turn animations: when the animator
// on its node ends that state, it lowers the bool that started the turn and has the bestiary
// on the same node show its current entry again (so the page shows what the turn revealed,
// the lock included). Add it after the node's Animator.
class BookPageTurn : public engine::Component {
 public:
  // The hook itself: what happens when the turn's state ends.
  void OnAnimationEnd();

  const std::string& State() const { return state_; }
  const std::string& Parameter() const { return parameter_; }

 protected:
  BookPageTurn(std::string state, std::string parameter)
      : state_(std::move(state)), parameter_(std::move(parameter)) {}
  void Awake() override;

 private:
  std::string state_;
  std::string parameter_;
};

}  // namespace torchward
