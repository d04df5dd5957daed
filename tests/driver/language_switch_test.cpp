// Every screen and panel opened in one language, switched to the other while it shows and
// back: each text that speaks a language, shown or hidden, reads otherwise after the switch, and
// every text reads as before once the first language is back.
#include "screens/widgets/language_switch.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "screen_views.h"

namespace torchward {
namespace {

using testing::Bare;
using testing::HasWord;
using testing::ShownTexts;
using testing::View;
using testing::Views;

std::set<std::string> StringsOf(const char* file) {
  std::set<std::string> texts;
  std::ifstream in(testing::ShippedResources() / file);
  testing::CollectStrings(nlohmann::json::parse(in, nullptr, false), texts);
  return texts;
}

// The content texts both languages read alike: what an English file and its Spanish one both
// hold (most names), and the records that have no Spanish file.
std::set<std::string> SharedContentTexts() {
  std::set<std::string> shared = StringsOf("items.json");
  for (const auto& [english, spanish] : {std::pair{"enemies.json", "enemies_espanol.json"},
                                         std::pair{"heroes.json", "heroes_espanol.json"},
                                         std::pair{"weapons.json", "weapons_espanol.json"}}) {
    const std::set<std::string> other = StringsOf(spanish);
    for (const std::string& text : StringsOf(english)) {
      if (other.contains(text)) {
        shared.insert(text);
      }
    }
  }
  return shared;
}

// The account's messages reach their panels as finished sentences, written in the language of
// the moment; the panels are modal, so no language choice is within reach while one shows.
const std::set<std::string> kFinishedSentences = {"/panelInfo/Card/info",
                                                  "/panelInfoWithOK/Card/panelInfoText",
                                                  "/MenuInfoPopup/Card/MenuInfoPopupText"};

// The i-th text of the node at that path, or "(gone)".
std::string At(const ShownTexts& shown, const std::string& path, std::size_t i) {
  const auto found = shown.find(path);
  return found != shown.end() && i < found->second.size() ? found->second[i] : "(gone)";
}

class LanguageSwitchTest : public testing::ScreenViewsFixture {
 protected:
  ShownTexts SwitchTo(int language) {
    SwitchLanguage(game.runtime.ActiveScene(), language);
    Run("frames 1");
    return ShownNow(true);
  }
};

TEST_F(LanguageSwitchTest, EveryTextOfEveryViewFollowsALanguageChangeAndComesBack) {
  const std::set<std::string> shared = SharedContentTexts();
  struct Change {
    int from;
    int to;
  };
  for (const View& view : Views()) {
    for (const Change change : {Change{1, 2}, Change{2, 1}}) {
      SCOPED_TRACE(std::string(view.name) + ", language " + std::to_string(change.from) + " to " +
                   std::to_string(change.to));
      OpenView(view, change.from);
      const ShownTexts earlier = ShownNow(true);
      Run("frames 1");
      // A text that changed over that frame (typed, counting down) changes on its own.
      const ShownTexts before = ShownNow(true);
      const ShownTexts switched = SwitchTo(change.to);
      const ShownTexts back = SwitchTo(change.from);
      int speaking = 0;
      for (const auto& [path, texts] : before) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
          const std::string& text = texts[i];
          if (HasWord(text) && !shared.contains(Bare(text)) &&
              !testing::kSameInBoth.contains(text) && !kFinishedSentences.contains(path)) {
            ++speaking;
            EXPECT_NE(At(switched, path, i), text) << path << " did not follow the language";
          }
          if (At(earlier, path, i) == text) {
            EXPECT_EQ(At(back, path, i), text) << path << " did not come back";
          }
        }
      }
      EXPECT_GT(speaking, 0) << "the view shows no text in a language";
    }
  }
}

}  // namespace
}  // namespace torchward
