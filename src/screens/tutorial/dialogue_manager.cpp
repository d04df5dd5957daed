/*
 * Runs a dialogue as a queue of places in it rather than of texts, so a sentence is looked up
 * afresh in the language asked for. StartDialogue fills the queue, DisplayNextSentence takes one
 * entry at a time and starts TypeSentence on it, and an empty queue leads to EndDialogue. The
 * typing flag and the typed count are shared by all of these: together they decide how much of the
 * current sentence ShownIn returns.
 */
#include "screens/tutorial/dialogue_manager.h"

#include <utility>

#include "board/map_manager.h"
#include "engine/node.h"
#include "engine/ui/animator.h"
#include "engine/ui/label.h"
#include "profile/screen_text.h"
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

// A missing dialogue or an index past the end gives an empty string, so a language with fewer
// sentences shows a blank one.
std::string DialogueManager::Sentence::In(int language) const {
  if (!dialogue) {
    return {};
  }
  const Dialogue spoken = dialogue(language);
  return index < spoken.sentences.size() ? spoken.sentences[index] : std::string();
}

void DialogueManager::StartDialogue(const Dialogue& dialogue) {
  StartDialogue(InEveryLanguage(dialogue));
}

void DialogueManager::StartDialogue(const SpokenDialogue& dialogue) {
  if (!dialogue) {
    return;
  }
  if (engine::Animator* box = animator.Get()) {
    box->SetBool("IsOpen", true);
  }
  ShowWord(nameText, ScreenWord([dialogue](int language) { return dialogue(language).name; }));
  // The count is fixed in the language of this moment: six sentences queue the places 0 to 5, and
  // a later change of language does not alter how many follow.
  const std::size_t count =
      dialogue(UserSettingsRepository::Instance().UserData.language).sentences.size();
  for (std::size_t index = 0; index < count; ++index) {
    sentences.push_back({dialogue, index});
  }
  DisplayNextSentence();
}

void DialogueManager::DisplayNextSentence() {
  // A player who taps while the words still come wants to read them all first.
  if (typing_) {
    // The sequence is stopped first so that it cannot go on counting; with the flag down, ShownIn
    // then returns the whole sentence.
    StopSequence(typingSequence_);
    typing_ = false;
    ShowTyped();
    return;
  }
  if (sentences.empty()) {
    EndDialogue();
    return;
  }
  current_ = std::move(sentences.front());
  sentences.pop_front();
  // Raised before the sequence starts, because a sentence of one character or none finishes
  // without waiting and lowers the flag itself.
  typing_ = true;
  typingSequence_ = StartSequence(TypeSentence());
}

std::string DialogueManager::ShownIn(int language) const {
  const std::string sentence = current_.In(language);
  // The prefix counts characters, not bytes, so an accented letter is not cut in half.
  return typing_ ? std::string(Utf8Prefix(sentence, typed_)) : sentence;
}

void DialogueManager::ShowTyped() {
  // The word may be read again after this component is gone, so it holds a weak reference and then
  // gives an empty text.
  const engine::WeakRef<DialogueManager> self = engine::MakeRef(*this);
  ShowWord(dialogueText, ScreenWord([self](int language) {
             const DialogueManager* manager = self.Get();
             return manager != nullptr ? manager->ShownIn(language) : std::string();
           }));
}

engine::Sequence DialogueManager::TypeSentence() {
  // Measured again each frame: the sentence may change its length with the language.
  const auto length = [this] {
    return Utf8CharacterCount(current_.In(UserSettingsRepository::Instance().UserData.language));
  };
  typed_ = 0;
  ShowTyped();
  while (typed_ < length()) {
    ++typed_;
    ShowTyped();
    // No frame is waited after the last character: a sentence of three waits twice, and the flag
    // falls in the same step that completes it.
    if (typed_ < length()) {
      co_await engine::NextFrame();
    }
  }
  typing_ = false;
  ShowTyped();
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
