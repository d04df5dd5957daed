#include "screens/tutorial/dialogue_manager.h"

#include <string_view>
#include <utility>

#include "board/map_manager.h"
#include "engine/node.h"
#include "engine/ui/animator.h"
#include "engine/ui/label.h"
#include "profile/user_settings_repository.h"
#include "screens/widgets/screen_nodes.h"
#include "screens/widgets/utf8_text.h"

namespace torchward {

DialogueManager::DialogueManager(engine::Label* name, engine::Label* text,
                                 engine::Animator* boxAnimator, engine::Node* box)
    : nameText(screen_nodes::RefTo(name)),
      dialogueText(screen_nodes::RefTo(text)),
      animator(screen_nodes::RefTo(boxAnimator)),
      dialogueBox(screen_nodes::RefTo(box)) {}

void DialogueManager::StartDialogue(const Dialogue& dialogue) {
  if (engine::Animator* box = animator.Get()) {
    box->SetBool("IsOpen", true);
  }
  if (engine::Label* label = nameText.Get()) {
    label->SetText(dialogue.name);
  }
  sentences.insert(sentences.end(), dialogue.sentences.begin(), dialogue.sentences.end());
  DisplayNextSentence();
}

void DialogueManager::DisplayNextSentence() {
  // A player who taps while the words still come wants to read them all first.
  if (typing_) {
    StopSequence(typingSequence_);
    typing_ = false;
    if (engine::Label* label = dialogueText.Get()) {
      label->SetText(current_);
    }
    return;
  }
  if (sentences.empty()) {
    EndDialogue();
    return;
  }
  current_ = std::move(sentences.front());
  sentences.pop_front();
  typing_ = true;
  typingSequence_ = StartSequence(TypeSentence(current_));
}

engine::Sequence DialogueManager::TypeSentence(std::string sentence) {
  if (engine::Label* label = dialogueText.Get()) {
    label->SetText("");
  }
  const std::string_view text = sentence;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = Utf8CharacterLength(text, at);
    if (engine::Label* label = dialogueText.Get()) {
      label->SetText(label->Text() + std::string(text.substr(at, length)));
    }
    at += length;
    if (at < text.size()) {
      co_await engine::NextFrame();
    }
  }
  typing_ = false;
}

void DialogueManager::EndDialogue() {
  StopSequence(typingSequence_);
  typing_ = false;
  if (engine::Animator* box = animator.Get()) {
    box->SetBool("IsOpen", false);
  }
  engine::Node* box = dialogueBox.Get();
  (box != nullptr ? *box : GetNode()).SetActive(false);
  MapManager::_busy = false;
  UserSettingsRepository::Instance().UserData.tutorialDone = true;
}

}  // namespace torchward
