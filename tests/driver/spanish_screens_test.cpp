// Every screen and panel the game shows, walked once in English and once in Spanish through
// the driver: a label that reads the same in both languages is a text the game wrote without
// its Spanish form, unless the text is a content name or one of the few words both languages
// share.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "screen_views.h"

namespace torchward {
namespace {

using Json = nlohmann::json;
using testing::Bare;
using testing::CollectStrings;
using testing::HasWord;
using testing::ShownTexts;
using testing::View;
using testing::Views;

// Every text of the content files, in either language: names stay as the files give them.
std::set<std::string> ContentTexts() {
  std::set<std::string> texts;
  for (const char* file :
       {"enemies.json", "enemies_espanol.json", "heroes.json", "heroes_espanol.json", "items.json",
        "weapons.json", "weapons_espanol.json"}) {
    std::ifstream in(testing::ShippedResources() / file);
    CollectStrings(Json::parse(in, nullptr, false), texts);
  }
  return texts;
}

class SpanishScreensTest : public testing::ScreenViewsFixture {};

TEST_F(SpanishScreensTest, EveryTextTheGameWritesHasASpanishForm) {
  const std::set<std::string> content = ContentTexts();
  for (const View& view : Views()) {
    SCOPED_TRACE(view.name);
    const ShownTexts english = Open(view, 1);
    const ShownTexts spanish = Open(view, 2);
    ASSERT_FALSE(english.empty());
    int compared = 0;
    for (const auto& [path, texts] : english) {
      const auto found = spanish.find(path);
      if (found == spanish.end()) {
        continue;
      }
      for (std::size_t i = 0; i < texts.size() && i < found->second.size(); ++i) {
        const std::string& text = texts[i];
        ++compared;
        if (found->second[i] == text && HasWord(text) && !content.contains(Bare(text)) &&
            !testing::kSameInBoth.contains(text)) {
          ADD_FAILURE() << path << " reads \"" << text << "\" in Spanish too";
        }
      }
    }
    EXPECT_GT(compared, 0) << "the two walks showed the same labels";
  }
}

}  // namespace
}  // namespace torchward
