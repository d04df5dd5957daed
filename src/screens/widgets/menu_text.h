#pragma once

#include "content/language_word.h"
#include "engine/component.h"

namespace torchward {

// One word or sentence of a screen in both of the game's languages.
using MenuWord = LanguageWord;

// Keeps the label of its node in the profile's language: it writes its word when it comes to
// life, and again whenever the screen's language changes (Refresh).
class MenuText : public engine::Component {
 public:
  explicit MenuText(MenuWord word) : word_(word) {}

  void SetWord(MenuWord word, int language);
  void Refresh(int language);

 protected:
  void Awake() override;

 private:
  MenuWord word_;
};

}  // namespace torchward
