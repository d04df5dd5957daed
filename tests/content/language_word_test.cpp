// A word the game writes itself reads in the language the one language rule picks.
#include "content/language_word.h"

#include <gtest/gtest.h>

#include <string>

namespace torchward {
namespace {

TEST(LanguageWordTest, OnlyTheSpanishCodeReadsTheSpanishForm) {
  constexpr LanguageWord kClose{"Close", "Cerrar"};
  struct Case {
    int language;
    const char* shown;
  };
  for (const Case c : {Case{-1, "Close"}, Case{0, "Close"}, Case{1, "Close"}, Case{2, "Cerrar"},
                       Case{3, "Close"}}) {
    SCOPED_TRACE(c.language);
    EXPECT_EQ(std::string(InLanguage(kClose, c.language)), c.shown);
  }
}

TEST(LanguageWordTest, AFormLeftToAnotherSourceReadsAsEmpty) {
  constexpr LanguageWord kSpanishOnly{nullptr, "Hay una versión nueva"};
  EXPECT_EQ(std::string(InLanguage(kSpanishOnly, 1)), "");
  EXPECT_EQ(std::string(InLanguage(kSpanishOnly, 2)), "Hay una versión nueva");
}

}  // namespace
}  // namespace torchward
