#pragma once

#include "engine/component.h"

namespace torchward {

// The idle animation of a card's entity picture: a slow breath of its scale. A weapon put on
// the card, or the card's reset, removes it for good.
class IdleBreath : public engine::Component {
 protected:
  void Update() override;

 private:
  double phase_ = 0;
};

}  // namespace torchward
