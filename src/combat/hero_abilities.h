#pragma once

#include "engine/component.h"

namespace torchward {

namespace engine {
class Node;
}  // namespace engine

// The hero's active ability on the "Game" screen. The HUD's ability button, clickable once the
// hero has walked ten times since the last use, opens a small panel with one confirm button;
// confirming applies the ability chosen by the hero's name, restarts the cooldown, turns the
// enemies it killed into loot and lets the ones it hurt react. The panel offers the confirm in
// the form of a video button once the first use has spent the video counter and a video is
// ready; both forms use the ability at once. A hero of the content with no ability here is
// logged as a warning when the board comes up.
class HeroAbilities : public engine::Component {
 public:
  // Scene data, set by the scene builder.
  engine::Node* abilityPanel = nullptr;
  engine::Node* useAbility = nullptr;
  // Carries a RewardedVideoButton.
  engine::Node* buttonVideo = nullptr;

  // Shows the panel with its confirm button chosen.
  void OpenAbilityPanel();
  // Chooses the confirm button: the video one while a video is ready and the video counter
  // has run out, else the plain one.
  void CheckButtonAbility();
  // The action of both confirm buttons; shows no video.
  void UseVideoOrAbility();
  // Applies the hero's ability and restarts the cooldown; the board's busy flag drops 1.5 s
  // later if something raised it.
  void UseHability();

 protected:
  // Logs each hero of the catalogue that has no ability here.
  void Awake() override;
};

}  // namespace torchward
