#pragma once

// The one way a text the player reads is written: in the profile's language, and again when it
// changes. It lives with the profile, below the account and the leaderboards, which write some
// of the screens' texts too.

#include <functional>
#include <string>

#include "content/language_word.h"
#include "engine/component.h"
#include "engine/life_token.h"

namespace torchward::engine {
class Label;
class Scene;
}  // namespace torchward::engine

namespace torchward {

// What a screen text says, written in the language it is asked for: a fixed word, or a sentence
// built from the game's state (a word with its numbers and names filled in).
class ScreenWord {
 public:
  // Implicit: a word is the common case, written plainly.
  ScreenWord(LanguageWord word);
  ScreenWord(std::function<std::string(int language)> sentence);

  std::string In(int language) const;

 private:
  std::function<std::string(int language)> sentence_;
};

// Keeps the label of its node in the profile's language: it writes its word when it is given
// one, when it comes to life, and again whenever the language changes (RefreshScreenTexts).
class ScreenText : public engine::Component {
 public:
  explicit ScreenText(ScreenWord word) : word_(std::move(word)) {}

  // Writes the new word now; the language changes write it from then on.
  void Show(ScreenWord word);
  // Writes the word in the profile's language.
  void Refresh();

 protected:
  void Awake() override { Refresh(); }

 private:
  ScreenWord word_;
};

// The label shows the word from now on, in the profile's language: the one way a screen writes
// a text the player reads.
ScreenText& ShowWord(engine::Label& label, ScreenWord word);
// The same for a label that may be gone: nothing is written then.
void ShowWord(const engine::WeakRef<engine::Label>& label, ScreenWord word);

// Writes every screen text of the scene again, hidden ones too: the profile's language changed.
void RefreshScreenTexts(engine::Scene& scene);

}  // namespace torchward
