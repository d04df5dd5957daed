#include "content/language_word.h"

#include "content/content_selection.h"

namespace torchward {

const char* InLanguage(LanguageWord word, int language) {
  const char* text = SpeaksSpanish(language) ? word.spanish : word.english;
  // A word may leave a form to another source (the backend's own text): it reads as empty.
  return text != nullptr ? text : "";
}

}  // namespace torchward
