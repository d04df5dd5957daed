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

// A made-up font with kerning: each letter after the first pulls 3 pixels closer, so a piece is
// narrower than its words measured apart. Counts how often it measures.
struct KerningFont {
  int measured = 0;
  MeasureText Measure() {
    return [this](std::string_view text, bool bold) {
      ++measured;
      const int letters = static_cast<int>(text.size());
      return letters == 0 ? 0 : letters * (bold ? 12 : 10) - (letters - 1) * 3;
    };
  }
};

struct PieceCase {
  std::string what;
  std::vector<TextRun> runs;
  int wrapWidth;
  std::size_t pieces;

  friend void PrintTo(const PieceCase& c, std::ostream* out) { *out << c.what; }
};

class TextLayoutPieces : public ::testing::TestWithParam<PieceCase> {};

// Every piece is as wide as its whole text measures, and a line as wide as its pieces.
TEST_P(TextLayoutPieces, AreAsWideAsTheirJoinedText) {
  const PieceCase& c = GetParam();
  KerningFont font;
  const MeasureText measure = font.Measure();
  const std::vector<LaidOutLine> lines = LayOutText(c.runs, c.wrapWidth, measure);
  std::size_t pieces = 0;
  for (const LaidOutLine& line : lines) {
    int x = 0;
    for (const PlacedPiece& piece : line.pieces) {
      EXPECT_EQ(piece.width, measure(piece.text, c.runs[piece.run].bold)) << piece.text;
      EXPECT_EQ(piece.x, x) << piece.text;
      x += piece.width;
      ++pieces;
    }
    EXPECT_EQ(line.width, x);
  }
  EXPECT_EQ(pieces, c.pieces);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextLayoutPieces,
    testing::Values(PieceCase{"one line", Plain("deal three cards"), 0, 1},
                    PieceCase{"lines broken at newlines", Plain("deal three\ncards now"), 0, 2},
                    PieceCase{"wrapped", Plain("deal three cards now"), 120, 2},
                    PieceCase{"styled runs on one line",
                              {{"Gob", Color::Red(), true}, {"lin rules the hall", Color::White()}},
                              0,
                              2},
                    PieceCase{"styled runs wrapped",
                              {{"Gob", Color::Red(), true}, {"lin rules the hall", Color::White()}},
                              90,
                              4}),
    [](const auto& named) {
      std::string name;
      for (char c : named.param.what) {
        name += c == ' ' ? '_' : c;
      }
      return name;
    });

// A line that does not wrap needs no widths but its pieces': each is measured once.
TEST(TextLayout, MeasuresEachPieceOfUnwrappedLinesOnce) {
  KerningFont font;
  const std::vector<TextRun> runs{{"Fight the ", Color::White()},
                                  {"goblin king", Color::Red(), true},
                                  {" in the hall\nof the deep", Color::White()}};
  const std::vector<LaidOutLine> lines = LayOutText(runs, 0, font.Measure());
  ASSERT_EQ(LineTexts(lines),
            (std::vector<std::string>{"Fight the goblin king in the hall", "of the deep"}));
  EXPECT_EQ(font.measured, 4);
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
