#pragma once

#include <deque>
#include <string>

#include "engine/component.h"
#include "engine/life_token.h"
#include "engine/sequence.h"
#include "screens/tutorial/dialogue.h"

namespace torchward::engine {
class Animator;
class Label;
class Node;
}  // namespace torchward::engine

namespace torchward {

// The dialogue box of the first run's tutorial: it types the queued sentences one character
// per frame; a continue press while one still types shows it whole, a press on a whole one
// moves on to the next, and after the last it closes the box and hands the board its input again
// (lowers the busy flag and marks the tutorial done; the run's end saves the profile).
class DialogueManager : public engine::Component {
 public:
  DialogueManager() = default;
  // The box hidden at the end is `dialogueBox`, or this component's own node when none.
  DialogueManager(engine::Label* name, engine::Label* text, engine::Animator* boxAnimator,
                  engine::Node* box = nullptr);

  engine::WeakRef<engine::Label> nameText;
  engine::WeakRef<engine::Label> dialogueText;
  // Its bool "IsOpen" slides the box in (true) and out (false).
  engine::WeakRef<engine::Animator> animator;
  engine::WeakRef<engine::Node> dialogueBox;
  std::deque<std::string> sentences;

  // Opens the box and queues the dialogue's sentences behind any still queued.
  void StartDialogue(const Dialogue& dialogue);
  // The continue control's action: finishes the sentence being typed, else shows the next.
  void DisplayNextSentence();
  void EndDialogue();

 private:
  engine::Sequence TypeSentence(std::string sentence);

  engine::SequenceHandle typingSequence_;
  // The sentence on show, and whether it is still being typed.
  std::string current_;
  bool typing_ = false;
};

}  // namespace torchward
