#pragma once

#include "engine/component.h"

namespace torchward {

// A picture of the hero the next run will play: when it comes to life it sets the Image of its
// own node to the profile's current hero's sprite. It reads once; a screen that changes the
// selection leaves (the selection screen goes back to the menu).
class ShowCurrentHero : public engine::Component {
 protected:
  void Awake() override;
};

}  // namespace torchward
