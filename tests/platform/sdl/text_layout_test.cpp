#include "platform/sdl/text_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace torchward::sdl {
namespace {

using engine::Color;
using engine::TextRun;

// A made-up font: every character is 10 pixels wide, 12 in bold.
int FakeWidth(std::string_view text, bool bold) {
  int characters = 0;
  for (std::size_t i = 0; i < text.size(); i += Utf8SequenceLength(text.substr(i))) {
    ++characters;
  }
  return characters * (bold ? 12 : 10);
}

std::vector<std::string> LineTexts(const std::vector<LaidOutLine>& lines) {
  std::vector<std::string> texts;
  for (const LaidOutLine& line : lines) {
    std::string text;
    for (const PlacedPiece& piece : line.pieces) {
      text += piece.text;
    }
    texts.push_back(text);
  }
  return texts;
}

std::vector<TextRun> Plain(std::string text) {
  return {TextRun{std::move(text), Color::White()}};
}

struct WrapCase {
  std::string text;
  int wrapWidth;
  std::vector<std::string> lines;

  friend void PrintTo(const WrapCase& c, std::ostream* out) {
    *out << '"' << c.text << "\" in " << c.wrapWidth;
  }
};

class TextLayoutWraps : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextLayoutWraps, IntoTheseLines) {
  const std::vector<LaidOutLine> lines =
      LayOutText(Plain(GetParam().text), GetParam().wrapWidth, FakeWidth);
  EXPECT_EQ(LineTexts(lines), GetParam().lines);
  for (const LaidOutLine& line : lines) {
    // No line is wider than the wrap width, except one that holds a single word.
    const bool oneWord =
        line.pieces.size() == 1 && line.pieces[0].text.find(' ') == std::string::npos;
    if (GetParam().wrapWidth > 0 && !oneWord) {
      EXPECT_LE(line.width, GetParam().wrapWidth);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextLayoutWraps,
    testing::Values(
        WrapCase{"", 100, {}}, WrapCase{"Goblin", 0, {"Goblin"}},
        WrapCase{"a b\nc", 0, {"a b", "c"}}, WrapCase{"a\n\nb", 0, {"a", "", "b"}},
        WrapCase{"the quick brown fox", 100, {"the quick", "brown fox"}},
        // The spaces where a line wraps are dropped, at its end and at the next one's start.
        WrapCase{"one    two", 50, {"one", "two"}}, WrapCase{"  indented", 0, {"  indented"}},
        // A word wider than the line is never cut: it takes a line of its own.
        WrapCase{"abcdefghijkl", 50, {"abcdefghijkl"}},
        WrapCase{"hi abcdefgh ok", 50, {"hi", "abcdefgh", "ok"}}, WrapCase{"abc", 5, {"abc"}},
        WrapCase{"Terminar partida", 50, {"Terminar", "partida"}}, WrapCase{"ñañañ", 30, {"ñañañ"}},
        WrapCase{"¡Atención! Dragón", 100, {"¡Atención!", "Dragón"}}));

TEST(TextLayout, KeepsAWordWholeAcrossStyleRuns) {
  const std::vector<TextRun> runs{{"Gob", Color::Red(), true}, {"lin rules", Color::White()}};
  const std::vector<LaidOutLine> lines = LayOutText(runs, 70, FakeWidth);
  ASSERT_EQ(LineTexts(lines), (std::vector<std::string>{"Goblin", "rules"}));
  ASSERT_EQ(lines[0].pieces.size(), 2u);
  EXPECT_EQ(lines[0].pieces[0].run, 0u);
  EXPECT_EQ(lines[0].pieces[0].x, 0);
  EXPECT_EQ(lines[0].pieces[0].width, 36);  // bold
  EXPECT_EQ(lines[0].pieces[1].run, 1u);
  EXPECT_EQ(lines[0].pieces[1].x, 36);
  EXPECT_EQ(lines[0].width, 66);
  EXPECT_EQ(lines[1].pieces[0].run, 1u);
}

TEST(TextLayout, MergesNeighbouringTextOfOneRunIntoOnePiece) {
  const std::vector<LaidOutLine> lines = LayOutText(Plain("deal three cards"), 0, FakeWidth);
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].pieces.size(), 1u);
  EXPECT_EQ(lines[0].pieces[0].text, "deal three cards");
  EXPECT_EQ(lines[0].width, 160);
}

TEST(TextLayout, Utf8SequenceLengthStepsOverWholeLettersAndStrayBytes) {
  EXPECT_EQ(Utf8SequenceLength("a"), 1u);
  EXPECT_EQ(Utf8SequenceLength("ñ"), 2u);
  EXPECT_EQ(Utf8SequenceLength("€"), 3u);
  EXPECT_EQ(Utf8SequenceLength("\xF0\x9F\x94\xA5"), 4u);
  EXPECT_EQ(Utf8SequenceLength("\xC3"), 1u);  // cut short
  EXPECT_EQ(Utf8SequenceLength("\xC3"
                               "a"),
            1u);  // not followed by a continuation
  EXPECT_EQ(Utf8SequenceLength("\x80"), 1u);
}

}  // namespace
}  // namespace torchward::sdl
