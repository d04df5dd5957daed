#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/life_token.h"
#include "engine/sequence.h"

namespace torchward {

namespace engine {
class Node;
}

// Draws the eye to a group of buttons: after a pause it punches each one's scale in turn, a
// short springy swell that settles back where it was, and starts over, for as long as the
// component lives. A swell never reaches past the screen's edge nor over another control. The
// screen fills `_punchObjects` and may change the timings before the first frame.
class PunchScaleGroup : public engine::Component {
 public:
  std::vector<engine::WeakRef<engine::Node>> _punchObjects;
  float _delay = 3.0f;           // seconds before each pass over the list
  float _additiveScale = 0.25f;  // added to x and y at the punch's peak, room allowing
  float _speed = 0.25f;          // seconds one punch lasts
  float _delayInBetween = 0.5f;  // seconds after each punch

 protected:
  void Start() override;
  // A group shown again after it was hidden starts its passes over.
  void OnEnable() override;

 private:
  engine::Sequence PunchInTurn();

  bool started_ = false;
};

}  // namespace torchward
