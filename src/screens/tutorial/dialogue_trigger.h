#pragma once

#include <utility>

#include "engine/component.h"
#include "screens/tutorial/dialogue.h"

namespace torchward {

// Starts its dialogue in the screen's dialogue box as soon as it comes to life (the run shows
// the tutorial box, and the trigger on it opens the first run's dialogue).
class DialogueTrigger : public engine::Component {
 public:
  DialogueTrigger() = default;
  explicit DialogueTrigger(SpokenDialogue spoken) : dialogue(std::move(spoken)) {}

  SpokenDialogue dialogue;

  // Logs a warning when the screen has no active dialogue box.
  void TriggerDialogue();

 protected:
  void Awake() override { TriggerDialogue(); }
};

}  // namespace torchward
