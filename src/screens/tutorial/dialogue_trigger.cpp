/*
 * Passes its dialogue to a box's StartDialogue, looking on its own node before it searches the
 * scene.
 */
#include "screens/tutorial/dialogue_trigger.h"

#include "engine/log.h"
#include "engine/scene.h"
#include "screens/tutorial/dialogue_manager.h"

namespace torchward {

void DialogueTrigger::TriggerDialogue() {
  // The box it sits on, else the screen's.
  DialogueManager* box = GetNode().GetComponent<DialogueManager>();
  if (box == nullptr) {
    box = GetScene().FindComponent<DialogueManager>();
  }
  if (box == nullptr) {
    // Language 0 serves only to name the speaker in the log, and an empty function is not called
    // because that would throw.
    const std::string speaker = dialogue ? dialogue(0).name : std::string();
    engine::Log::Warning("No dialogue box on the screen for the dialogue of " + speaker);
    return;
  }
  box->StartDialogue(dialogue);
}

}  // namespace torchward
