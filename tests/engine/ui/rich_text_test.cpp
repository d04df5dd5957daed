/*
 * Feeds tagged strings to ParseRichText and StripRichText and compares the results with one table.
 * Each case gives the styled runs expected from the first and the bare text expected from the
 * second. The two must agree on what counts as a tag, as the runs joined together spell the
 * stripped text. Well-formed known tags change the style and vanish, and anything else in angle
 * brackets stays as text.
 */
#include "engine/ui/rich_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace torchward::engine {

// Readable failures: the runs print as text with their style.
void PrintTo(const TextRun& run, std::ostream* out) {
  *out << '"' << run.text << "\" rgba(" << run.color.r << ',' << run.color.g << ',' << run.color.b
       << ',' << run.color.a << ')' << (run.bold ? " bold" : "")
       << (run.underline ? " underline" : "");
}

namespace {

// The label's own colour, distinct from every named colour.
constexpr Color kBase = Color::FromBytes(0x40, 0x80, 0xBF);
// Spelled out by channel as the expected result for the name "blue".
constexpr Color kBlue{0, 0, 1, 1};

// The run expected for text outside every tag, or inside tags that were not accepted: the label's
// colour and no style.
TextRun Plain(std::string text) {
  return {std::move(text), kBase, false, false};
}
// The colour is always given, because a run that is only bold or underlined keeps the label's
// colour and so passes kBase here.
TextRun Styled(std::string text, Color color, bool bold = false, bool underline = false) {
  return {std::move(text), color, bold, underline};
}

// The runs are compared as a whole vector, so their number and order count: text split into two
// equal-styled runs fails a case that expects one.
struct RichTextCase {
  const char* name;
  const char* text;
  std::vector<TextRun> runs;
  const char* stripped;
};

// Lets GoogleTest show a failing case by its name rather than by its bytes.
void PrintTo(const RichTextCase& c, std::ostream* out) {
  *out << c.name;
}

class RichTextTable : public ::testing::TestWithParam<RichTextCase> {};

TEST_P(RichTextTable, SplitsIntoStyledRunsAndStrips) {
  const RichTextCase& c = GetParam();
  // A run breaks where the style changes, not where a tag stands. In "a<color=#4080BF>b</color>c"
  // the colour equals kBase, so the result is the single run "abc". Empty text gives no runs at
  // all, not one empty run.
  EXPECT_EQ(ParseRichText(c.text, kBase), c.runs);
  // Stripping takes no base colour, as it only has to recognise the tags. A stray closing tag such
  // as "</b>" is removed here too, though it closes nothing.
  EXPECT_EQ(StripRichText(c.text), c.stripped);
}

// A closing tag ends the innermost open tag of its own kind, whatever was opened since. In
// "<b><u>x</b>y</u>z" both styles hold for x, then </b> ends the bold although the underline is
// newer, so y is only underlined and z is plain. Names match in any case, but no spaces are
// allowed inside a tag. A hex colour needs six digits, or eight with alpha: 80 at the end gives
// alpha 128, while #F00 is left as text.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextTable,
    ::testing::Values(
        RichTextCase{"Empty", "", {}, ""},
        RichTextCase{"PlainText", "Hit for 3", {Plain("Hit for 3")}, "Hit for 3"},
        RichTextCase{"NamedColour",
                     "Deals <color=red>3</color> damage",
                     {Plain("Deals "), Styled("3", Color::Red()), Plain(" damage")},
                     "Deals 3 damage"},
        RichTextCase{"NameInAnyCase",
                     "<COLOR=Yellow>gold</Color>",
                     {Styled("gold", Color::Yellow())},
                     "gold"},
        RichTextCase{"HexColour",
                     "<color=#FF8000>fire</color>",
                     {Styled("fire", Color::FromBytes(255, 128, 0))},
                     "fire"},
        RichTextCase{"HexColourWithAlpha",
                     "<color=#00FF0080>ghost</color>",
                     {Styled("ghost", Color::FromBytes(0, 255, 0, 128))},
                     "ghost"},
        RichTextCase{
            "BoldAndUnderline",
            "<b>Boss</b> and <u>note</u>",
            {Styled("Boss", kBase, true), Plain(" and "), Styled("note", kBase, false, true)},
            "Boss and note"},
        RichTextCase{"Nested",
                     "<color=red>a<b>b<u>c</u></b>d</color>e",
                     {Styled("a", Color::Red()), Styled("b", Color::Red(), true),
                      Styled("c", Color::Red(), true, true), Styled("d", Color::Red()), Plain("e")},
                     "abcde"},
        RichTextCase{"InnerColourWinsAndOuterComesBack",
                     "<color=red>r<color=blue>b</color>r</color>",
                     {Styled("r", Color::Red()), Styled("b", kBlue), Styled("r", Color::Red())},
                     "rbr"},
        RichTextCase{"StrayClosingTagsAreDropped",
                     "no</b> tags</color> here</u>",
                     {Plain("no tags here")},
                     "no tags here"},
        RichTextCase{"ClosingTagClosesInnermostOfItsKind",
                     "<b><u>x</b>y</u>z",
                     {Styled("x", kBase, true, true), Styled("y", kBase, false, true), Plain("z")},
                     "xyz"},
        RichTextCase{"ClosingColourSkipsOtherKinds",
                     "<color=red><b>x</color>y</b>",
                     {Styled("x", Color::Red(), true), Styled("y", kBase, true)},
                     "xy"},
        RichTextCase{"UnclosedTagRunsToTheEnd",
                     "<b>bold to the end",
                     {Styled("bold to the end", kBase, true)},
                     "bold to the end"},
        RichTextCase{"UnknownTagsStayAsText",
                     "<i>x</i> <size=30>y</size>",
                     {Plain("<i>x</i> <size=30>y</size>")},
                     "<i>x</i> <size=30>y</size>"},
        RichTextCase{
            "MalformedTagsStayAsText",
            "<color=nope>a<color=>b<color>c<color = red>d<b >e<b=1>f</b=1>g<>h</>",
            {Plain("<color=nope>a<color=>b<color>c<color = red>d<b >e<b=1>f</b=1>g<>h</>")},
            "<color=nope>a<color=>b<color>c<color = red>d<b >e<b=1>f</b=1>g<>h</>"},
        RichTextCase{"ShortOrBadHexStaysAsText",
                     "<color=#F00>a<color=#GG0000>b",
                     {Plain("<color=#F00>a<color=#GG0000>b")},
                     "<color=#F00>a<color=#GG0000>b"},
        RichTextCase{"UnterminatedBracketStaysAsText",
                     "3 < 5 and <b",
                     {Plain("3 < 5 and <b")},
                     "3 < 5 and <b"},
        RichTextCase{"TagAfterALiteralBracket",
                     "a<<b>c</b>>",
                     {Plain("a<"), Styled("c", kBase, true), Plain(">")},
                     "a<c>"},
        RichTextCase{"EqualStylesMerge",
                     "<b>one</b><b> two</b><color=red></color>",
                     {Styled("one two", kBase, true)},
                     "one two"},
        RichTextCase{"ColourEqualToTheBaseMergesWithIt",
                     "a<color=#4080BF>b</color>c",
                     {Plain("abc")},
                     "abc"},
        RichTextCase{"Utf8PassesThrough",
                     "Daño <color=red>¡crítico!</color> 🔥",
                     {Plain("Daño "), Styled("¡crítico!", Color::Red()), Plain(" 🔥")},
                     "Daño ¡crítico! 🔥"}),
    [](const ::testing::TestParamInfo<RichTextCase>& testCase) {
      // Becomes the end of the test's name, so each case needs its own, made of letters and digits
      // only.
      return std::string(testCase.param.name);
    });

}  // namespace
}  // namespace torchward::engine
