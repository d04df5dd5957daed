#pragma once

#include "engine/component.h"

namespace torchward {

// Every screen makes its own AudioManager, which starts at the volume of the runtime's settings
// store if one is provided then, else at full: the keeper, on a node that survives scene
// changes, hands each one the player's effects volume when it appears. The menu puts it in
// place.
class AudioSettingsKeeper : public engine::Component {
 public:
  static constexpr const char* kNodeName = "AudioSettingsKeeper";

 protected:
  void Update() override;
};

}  // namespace torchward
