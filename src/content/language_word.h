#pragma once

namespace torchward {

// One word or sentence the game writes itself, in both of its languages.
struct LanguageWord {
  const char* english;
  const char* spanish;
};

// The word as the player reads it in `language` (SpeaksSpanish decides); empty for a form the
// word leaves out.
const char* InLanguage(LanguageWord word, int language);

}  // namespace torchward
