#include "platform/sdl/font_set.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "engine/log.h"

namespace torchward::sdl {
namespace {

class FontSetTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TTF_Init(); }
  static void TearDownTestSuite() { TTF_Quit(); }
};

// What a font measures at a size: its height and one word's width.
std::pair<int, int> Measure(TTF_Font* font) {
  int width = 0;
  TTF_SizeUTF8(font, "Torchward", &width, nullptr);
  return {TTF_FontHeight(font), width};
}

// One face a file serves every size: each call sets the size it asks for, and going back to
// a size measures as it did the first time.
TEST_F(FontSetTest, OneFaceAFileMeasuresAtEachSizeAskedFor) {
  FontSet fonts(FontLocator::Find());
  ASSERT_NE(fonts.Get(false, 28), nullptr) << "the DejaVu fonts are installed";
  struct Ask {
    bool bold;
    int pixelSize;
  };
  const Ask asks[] = {{false, 12}, {false, 40}, {true, 40}, {false, 12}, {true, 20},
                      {false, 40}, {true, 20},  {false, 0}, {true, 40},  {false, 2000}};
  std::map<std::pair<bool, int>, std::pair<int, int>> first;
  TTF_Font* faces[2] = {nullptr, nullptr};
  for (const Ask& ask : asks) {
    SCOPED_TRACE(std::to_string(ask.pixelSize) + (ask.bold ? " bold" : ""));
    TTF_Font* font = fonts.Get(ask.bold, ask.pixelSize);
    ASSERT_NE(font, nullptr);
    TTF_Font*& face = faces[ask.bold ? 1 : 0];
    if (face == nullptr) {
      face = font;
    }
    EXPECT_EQ(font, face) << "the same face for every size";
    const auto measured = Measure(font);
    const auto seen = first.emplace(std::pair{ask.bold, ask.pixelSize}, measured).first;
    EXPECT_EQ(measured, seen->second) << "as the first time at this size";
  }
  EXPECT_NE(faces[0], faces[1]) << "bold is a face of its own";
  EXPECT_LT(first.at({false, 12}).first, first.at({false, 40}).first);
  EXPECT_LT(first.at({false, 12}).second, first.at({false, 40}).second);
  EXPECT_LT(first.at({true, 20}).second, first.at({true, 40}).second);
  // Out of range sizes are held to the smallest and the largest a label may have.
  EXPECT_LT(first.at({false, 0}).first, first.at({false, 12}).first);
  EXPECT_GT(first.at({false, 2000}).first, first.at({false, 40}).first);
}

TEST_F(FontSetTest, AFileThatCannotBeOpenedIsWarnedAboutOnce) {
  engine::LogCapture log;
  FontSet fonts(FontFiles{"/nonexistent/regular.ttf", "/nonexistent/bold.ttf"});
  EXPECT_EQ(fonts.Get(false, 20), nullptr);
  EXPECT_EQ(fonts.Get(false, 30), nullptr);
  EXPECT_EQ(fonts.Get(true, 20), nullptr);
  EXPECT_EQ(log.Texts(engine::LogLevel::kWarning).size(), 2u);
}

}  // namespace
}  // namespace torchward::sdl
