/*
 * Puts a memo in front of a made-up font and checks that it gives the font's own answers while
 * asking the font only once for each distinct question. Each comparison uses two counting fonts,
 * one asked directly and one behind the memo; equal answers show that nothing is mixed up, and the
 * counters show what the memo saved. Widths are tried with a table of question lists, line skips
 * with direct calls, and both together by fitting a text into a box.
 */
#include "platform/sdl/measure_memo.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace torchward::sdl {
namespace {

using engine::Color;
using engine::TextRun;

// A made-up font that counts how often it is asked: letters are a third of the size wide,
// bold ones two pixels more; lines are the size and 3 apart.
struct CountingFont {
  // Both counters grow inside the functions that Metrics hands out, so an answer the memo gives
  // from memory leaves them alone.
  int widthsAsked = 0;
  int lineSkipsAsked = 0;

  // The returned functions keep this object's address, so the font must stay in place and outlive
  // the metrics and whatever wraps them.
  FontMetrics Metrics() {
    FontMetrics metrics;
    metrics.width = [this](std::string_view text, bool bold, int pixelSize) {
      ++widthsAsked;
      // The division drops the remainder. "Play" at 30 is 4 * 10 = 40 wide, bold 4 * 12 = 48, and
      // at 24 it is 32, so an answer taken from the wrong question shows.
      return static_cast<int>(text.size()) * (pixelSize / 3 + (bold ? 2 : 0));
    };
    metrics.lineSkip = [this](int pixelSize) {
      ++lineSkipsAsked;
      return pixelSize + 3;
    };
    return metrics;
  }
};

struct Question {
  std::string text;
  bool bold;
  int pixelSize;
};

struct MemoCase {
  std::string what;
  std::vector<Question> questions;
  // The number of different text, weight and size combinations among the questions.
  int widthsMeasured;

  // GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
  friend void PrintTo(const MemoCase& c, std::ostream* out) { *out << c.what; }
};

class MeasureMemoWidths : public ::testing::TestWithParam<MemoCase> {};

TEST_P(MeasureMemoWidths, AnswersAsTheFontAndMeasuresEachQuestionOnce) {
  const MemoCase& c = GetParam();
  CountingFont direct;
  CountingFont behindMemo;
  MeasureMemo memo;
  const FontMetrics plain = direct.Metrics();
  const FontMetrics remembering = memo.Remembering(behindMemo.Metrics());
  for (const Question& question : c.questions) {
    EXPECT_EQ(remembering.width(question.text, question.bold, question.pixelSize),
              plain.width(question.text, question.bold, question.pixelSize))
        << question.text << (question.bold ? " bold at " : " at ") << question.pixelSize;
  }
  EXPECT_EQ(behindMemo.widthsAsked, c.widthsMeasured);
}

// In the digits case, size 2 with "1Play" and size 21 with "Play" both read "21Play" when joined
// without a separator. Their widths are 5 * 0 = 0 and 4 * 7 = 28, so a key that merged them would
// give a wrong answer as well as a wrong count.
INSTANTIATE_TEST_SUITE_P(
    Cases, MeasureMemoWidths,
    ::testing::Values(
        MemoCase{"the same text twice", {{"Play", false, 30}, {"Play", false, 30}}, 1},
        MemoCase{"another size", {{"Play", false, 30}, {"Play", false, 24}}, 2},
        MemoCase{"bold apart from regular", {{"Play", false, 30}, {"Play", true, 30}}, 2},
        MemoCase{"a size whose digits run into the text",
                 {{"1Play", false, 2}, {"Play", false, 21}, {"1Play", false, 2}},
                 2},
        MemoCase{"texts sharing a start", {{"Play", false, 30}, {"Player", false, 30}}, 2},
        MemoCase{"the empty text", {{"", false, 30}, {"", false, 30}}, 1}),
    [](const auto& named) {
      // Test names may hold only letters, digits and underscores. The cast matters because isalnum
      // is undefined for negative characters.
      std::string name;
      for (char c : named.param.what) {
        name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
      }
      return name;
    });

TEST(MeasureMemoLineSkips, AsksOncePerSize) {
  CountingFont font;
  MeasureMemo memo;
  const FontMetrics remembering = memo.Remembering(font.Metrics());
  EXPECT_EQ(remembering.lineSkip(20), 23);
  EXPECT_EQ(remembering.lineSkip(20), 23);
  EXPECT_EQ(remembering.lineSkip(31), 34);
  EXPECT_EQ(font.lineSkipsAsked, 2);
}

// Fitting through the memo picks what it picks without it, with far fewer measures.
TEST(MeasureMemoFitting, FitsAsTheFontDoesAndMeasuresLess) {
  const std::vector<TextRun> runs{{"Fight the ", Color::White()},
                                  {"goblin king", Color::White(), true, false},
                                  {" in the deep hall of the dungeon", Color::White()}};
  const FitRequest request{.pixelSize = 40, .minPixelSize = 12, .boxWidth = 300, .boxHeight = 90};
  CountingFont direct;
  CountingFont behindMemo;
  MeasureMemo memo;
  const FontMetrics remembering = memo.Remembering(behindMemo.Metrics());
  const FittedText plain = FitText(runs, request, direct.Metrics());
  const FittedText once = FitText(runs, request, remembering);
  const FittedText again = FitText(runs, request, remembering);
  for (const FittedText* fitted : {&once, &again}) {
    EXPECT_EQ(fitted->pixelSize, plain.pixelSize);
    EXPECT_EQ(fitted->fits, plain.fits);
    ASSERT_EQ(fitted->lines.size(), plain.lines.size());
    for (std::size_t i = 0; i < plain.lines.size(); ++i) {
      EXPECT_EQ(fitted->lines[i].width, plain.lines[i].width) << "line " << i;
      ASSERT_EQ(fitted->lines[i].pieces.size(), plain.lines[i].pieces.size()) << "line " << i;
      for (std::size_t p = 0; p < plain.lines[i].pieces.size(); ++p) {
        EXPECT_EQ(fitted->lines[i].pieces[p].text, plain.lines[i].pieces[p].text);
        EXPECT_EQ(fitted->lines[i].pieces[p].x, plain.lines[i].pieces[p].x);
      }
    }
  }
  // The direct font served one fitting and the one behind the memo two, yet the latter must still
  // have been asked less.
  EXPECT_LT(behindMemo.widthsAsked, direct.widthsAsked);
  // One remembered width for each question that reached the font: none was measured twice and none
  // was forgotten.
  EXPECT_EQ(memo.RememberedWidths(), static_cast<std::size_t>(behindMemo.widthsAsked));
}

}  // namespace
}  // namespace torchward::sdl
