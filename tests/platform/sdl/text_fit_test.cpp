#include "platform/sdl/text_fit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace torchward::sdl {
namespace {

using engine::Color;
using engine::TextRun;

// A made-up font: every letter is half the pixel size wide, bold ones a pixel more; lines are
// the pixel size and 4 apart.
FontMetrics FakeMetrics() {
  FontMetrics metrics;
  metrics.width = [](std::string_view text, bool bold, int pixelSize) {
    int letters = 0;
    for (std::size_t i = 0; i < text.size(); i += Utf8SequenceLength(text.substr(i))) {
      ++letters;
    }
    return letters * (pixelSize / 2 + (bold ? 1 : 0));
  };
  metrics.lineSkip = [](int pixelSize) { return pixelSize + 4; };
  return metrics;
}

std::vector<std::string> LineTexts(const FittedText& fitted) {
  std::vector<std::string> texts;
  for (const LaidOutLine& line : fitted.lines) {
    std::string text;
    for (const PlacedPiece& piece : line.pieces) {
      text += piece.text;
    }
    texts.push_back(text);
  }
  return texts;
}

struct FitCase {
  std::string what;
  std::string text;
  FitRequest request;
  int pixelSize;
  std::vector<std::string> lines;
  bool fits;

  friend void PrintTo(const FitCase& c, std::ostream* out) { *out << c.what; }
};

class TextFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(TextFit, PicksThisSizeAndTheseLines) {
  const FitCase& c = GetParam();
  const FittedText fitted = FitText({TextRun{c.text, Color::White()}}, c.request, FakeMetrics());
  EXPECT_EQ(fitted.pixelSize, c.pixelSize);
  EXPECT_EQ(LineTexts(fitted), c.lines);
  EXPECT_EQ(fitted.fits, c.fits);
  if (c.fits && c.request.boxWidth > 0) {
    EXPECT_LE(fitted.Width(), c.request.boxWidth);
    if (c.request.boxHeight > 0) {
      EXPECT_LE(fitted.Height(), c.request.boxHeight);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextFit,
    testing::Values(
        // Letters 10 wide at 20 pixels, 9 at 19 and 18, 8 at 17 and 16.
        FitCase{"fits as it is", "Play", {20, 12, 100, 30, true}, 20, {"Play"}, true},
        // One word in a button too narrow for it at full size: smaller, never cut.
        FitCase{"a long word shrinks", "Terminar", {20, 12, 64, 30, true}, 17, {"Terminar"}, true},
        // A box one line high: the title shrinks rather than wrapping under its rule.
        FitCase{"a title in one line's height shrinks",
                "Game over now",
                {20, 12, 117, 24, true},
                19,
                {"Game over now"},
                true},
        // Two lines at 20 are 44 high. A box lower than that holds a caption, which shrinks
        // onto one line before it wraps.
        FitCase{"a caption shrinks before it wraps",
                "Duplicar monedas",
                {20, 12, 130, 40, true},
                17,
                {"Duplicar monedas"},
                true},
        // A box with room for two lines holds a paragraph: wrapped at full size, though one
        // line at the minimum would fit.
        FitCase{"a paragraph wraps at full size",
                "deal three cards",
                {20, 12, 100, 60, true},
                20,
                {"deal three", "cards"},
                true},
        // A caption too long for one line at the minimum wraps, at 18 whose two lines are 40.
        FitCase{"a caption too long at the minimum wraps",
                "deal three cards",
                {20, 16, 100, 40, true},
                18,
                {"deal three", "cards"},
                true},
        FitCase{
            "no height limit", "a b c d", {20, 12, 20, 0, true}, 20, {"a", "b", "c", "d"}, true},
        FitCase{"no wrapping: only shrinks",
                "deal cards",
                {20, 12, 90, 0, false},
                19,
                {"deal cards"},
                true},
        // At the minimum the word is still too wide: it stays whole and says so.
        FitCase{"too long even at the minimum",
                "Esqueleto",
                {20, 16, 50, 0, true},
                16,
                {"Esqueleto"},
                false},
        FitCase{"the minimum above the size is the size",
                "Goblins",
                {20, 30, 50, 0, true},
                20,
                {"Goblins"},
                false},
        FitCase{"no box at all",
                "a long line of text",
                {20, 12, 0, 0, true},
                20,
                {"a long line of text"},
                true},
        FitCase{"line breaks stay", "one\ntwo", {20, 12, 0, 0, true}, 20, {"one", "two"}, true},
        FitCase{"nothing to fit", "", {20, 12, 50, 20, true}, 20, {}, true}));

TEST(TextFitRuns, ABoldWordAcrossRunsShrinksAsOneWord) {
  // "Gob" bold and "lin" plain at 20: 3 * 11 + 3 * 10 = 63, too wide for 60; at 19 it is 57.
  const std::vector<TextRun> runs{{"Gob", Color::Red(), true}, {"lin", Color::White()}};
  const FittedText fitted = FitText(runs, {20, 12, 60, 0, true}, FakeMetrics());
  EXPECT_EQ(fitted.pixelSize, 19);
  ASSERT_EQ(fitted.lines.size(), 1u);
  ASSERT_EQ(fitted.lines[0].pieces.size(), 2u);
  EXPECT_EQ(fitted.lines[0].pieces[0].width, 30);
  EXPECT_EQ(fitted.lines[0].pieces[1].x, 30);
  EXPECT_EQ(fitted.Width(), 57);
  EXPECT_EQ(fitted.lineSkip, 23);
}

TEST(TextFitRuns, FindsTheLargestFittingSizeWithoutTryingEverySize) {
  // Letters are 11 wide at 23 and 22, 12 at 24: eight of them fit 92 up to size 23.
  FontMetrics metrics = FakeMetrics();
  std::vector<int> tried;
  metrics.lineSkip = [&tried](int pixelSize) {
    tried.push_back(pixelSize);
    return pixelSize + 4;
  };
  const FittedText fitted =
      FitText({TextRun{"Terminar", Color::White()}}, {60, 20, 92, 0, false}, metrics);
  EXPECT_EQ(fitted.pixelSize, 23);
  EXPECT_TRUE(fitted.fits);
  // Each size tried may open a font; walking down one at a time would try 38.
  EXPECT_LE(tried.size(), 8u) << ::testing::PrintToString(tried);
}

TEST(TextFitRuns, HeightIsTheSkipsBetweenLinesAndOneFontHigh) {
  FittedText fitted;
  EXPECT_EQ(fitted.Height(), 0);
  fitted.pixelSize = 20;
  fitted.lineSkip = 24;
  fitted.lines.resize(3);
  EXPECT_EQ(fitted.Height(), 68);
}

}  // namespace
}  // namespace torchward::sdl
