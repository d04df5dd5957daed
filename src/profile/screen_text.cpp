/*
 * Turns a word, or a function that builds a sentence, into label text in the profile's language.
 * Both ScreenWord constructors end in one function of the language, and In calls it again at each
 * write, so a sentence is rebuilt rather than stored. ShowWord leaves the word on the label's
 * node, where RefreshScreenTexts finds it after a language change.
 */
#include "profile/screen_text.h"

#include <utility>

#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui/label.h"
#include "profile/user_settings_repository.h"

namespace torchward {

ScreenWord::ScreenWord(LanguageWord word)
    : sentence_([word](int language) { return std::string(InLanguage(word, language)); }) {}

ScreenWord::ScreenWord(std::function<std::string(int language)> sentence)
    : sentence_(std::move(sentence)) {}

std::string ScreenWord::In(int language) const {
  return sentence_ ? sentence_(language) : std::string();
}

void ScreenText::Show(ScreenWord word) {
  word_ = std::move(word);
  Refresh();
}

void ScreenText::Refresh() {
  if (auto* label = GetNode().GetComponent<engine::Label>()) {
    label->SetText(word_.In(UserSettingsRepository::Instance().UserData.language));
  }
}

ScreenText& ShowWord(engine::Label& label, ScreenWord word) {
  engine::Node& node = label.GetNode();
  // One ScreenText per node: a second one would leave the old word to be written again at the next
  // refresh.
  if (auto* text = node.GetComponent<ScreenText>()) {
    text->Show(std::move(word));
    return *text;
  }
  auto& text = node.AddComponent<ScreenText>(std::move(word));
  // A hidden node comes to life later: the label reads right before that too.
  text.Refresh();
  return text;
}

void ShowWord(const engine::WeakRef<engine::Label>& label, ScreenWord word) {
  if (engine::Label* shown = label.Get()) {
    ShowWord(*shown, std::move(word));
  }
}

void RefreshScreenTexts(engine::Scene& scene) {
  for (ScreenText* text : scene.FindComponents<ScreenText>(true)) {
    text->Refresh();
  }
}

}  // namespace torchward
