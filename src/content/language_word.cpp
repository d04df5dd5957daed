#include "content/language_word.h"

#include "content/content_selection.h"

namespace torchward {

const char* InLanguage(LanguageWord word, int language) {
  return SpeaksSpanish(language) ? word.spanish : word.english;
}

}  // namespace torchward
