/*
 * Checks the order in which FontLocator::Locate chooses a font file and when it moves on to the
 * next source. Files in a temporary folder stand for installed fonts, and a fake query takes the
 * place of fontconfig and records the pattern it was given.
 */
#include "platform/sdl/font_locator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/log.h"
#include "support/temporary_directory.h"

namespace torchward::sdl {
namespace {

class FontLocatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"set.ttf", "standard.ttf", "asked.ttf"}) {
      // The content is no real font, so these cases rest on the files existing, not on their being
      // readable as fonts.
      std::ofstream(File(name)) << "font";
    }
  }

  std::filesystem::path File(const char* name) const { return folder_.Path() / name; }
  // The returned query captures this, so it must not outlive the fixture.
  FontLocator::FontQuery Answer(std::filesystem::path answer) {
    return [this, answer](const std::string& pattern) -> std::optional<std::filesystem::path> {
      asked_ = pattern;
      return answer;
    };
  }

  testing::TemporaryDirectory folder_;
  std::string asked_;
};

TEST_F(FontLocatorTest, TheSettingComesFirstThenThePackagePathThenFontconfig) {
  const auto query = Answer(File("asked.ttf"));
  EXPECT_EQ(FontLocator::Locate({File("set.ttf").string(), File("standard.ttf"), "Sans"}, query),
            File("set.ttf"));
  EXPECT_EQ(FontLocator::Locate({"", File("standard.ttf"), "Sans"}, query), File("standard.ttf"));
  // Still empty because the query is not run when an earlier source has a file.
  EXPECT_TRUE(asked_.empty());
  EXPECT_EQ(FontLocator::Locate({"", File("gone.ttf"), "DejaVu Sans:style=Bold"}, query),
            File("asked.ttf"));
  EXPECT_EQ(asked_, "DejaVu Sans:style=Bold");
}

TEST_F(FontLocatorTest, AMissingSettingIsWarnedAboutAndPassedOver) {
  engine::LogCapture log;
  EXPECT_EQ(
      FontLocator::Locate({File("gone.ttf").string(), File("standard.ttf"), "Sans"}, Answer({})),
      File("standard.ttf"));
  EXPECT_EQ(log.Texts(engine::LogLevel::kWarning).size(), 1u);
}

TEST_F(FontLocatorTest, NothingFoundWhenFontconfigAnswersWithNoFile) {
  EXPECT_FALSE(FontLocator::Locate({"", File("gone.ttf"), "Sans"}, Answer(File("also-gone.ttf"))));
  // A null query is allowed and simply leaves nothing to fall back on.
  EXPECT_FALSE(FontLocator::Locate({"", File("gone.ttf"), "Sans"}, nullptr));
}

}  // namespace
}  // namespace torchward::sdl
