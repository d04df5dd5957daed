#pragma once

#include "screens/tutorial/dialogue.h"

namespace torchward::engine {
class Node;
class Scene;
}  // namespace torchward::engine

namespace torchward {

// Builds the run's tutorial box, hidden: a dim shade over the board and a panel at the bottom
// with the speaker's name, the sentence being typed and a continue button named
// "DisplayNextSentence". Showing the returned node (SetActive(true)) slides the panel in and
// starts the dialogue; its end hides the node again. Node names: "Tutorial" (returned),
// "TutorialShade", "DialogueBox", "DialogueName", "DialogueText", "DisplayNextSentence".
engine::Node& BuildDialogueBox(engine::Scene& scene, SpokenDialogue dialogue,
                               engine::Node* parent = nullptr);
engine::Node& BuildDialogueBox(engine::Scene& scene, const Dialogue& dialogue,
                               engine::Node* parent = nullptr);

}  // namespace torchward
