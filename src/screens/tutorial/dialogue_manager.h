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
  // A sentence by its place in its dialogue, read in the language of the moment.
  struct Sentence {
    SpokenDialogue dialogue;
    std::size_t index = 0;

    std::string In(int language) const;
  };
  std::deque<Sentence> sentences;

  // Opens the box and queues the dialogue's sentences behind any still queued. The name and
  // the sentence on show follow the profile's language, typed as far as they were.
  void StartDialogue(const SpokenDialogue& dialogue);
  void StartDialogue(const Dialogue& dialogue);
  // The continue control's action: finishes the sentence being typed, else shows the next.
  void DisplayNextSentence();
  void EndDialogue();

 private:
  engine::Sequence TypeSentence();
  // The sentence on show as far as it is typed, in `language`.
  std::string ShownIn(int language) const;
  void ShowTyped();

  engine::SequenceHandle typingSequence_;
  // The sentence on show, how many of its characters are typed, and whether it is still being
  // typed.
  Sentence current_;
  std::size_t typed_ = 0;
  bool typing_ = false;
};

}  // namespace torchward
