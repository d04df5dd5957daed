// Reading script lines: every command in its forms, comments and blanks, and the refusals a
// script writer sees for lines that cannot be read.
#include "driver/script_command.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <random>
#include <string>

namespace torchward {
namespace {

using engine::Key;
using namespace std::chrono_literals;
using std::chrono::sys_days;

// One row of the accepted table: a script line and the command it must parse to. The rows fill the
// two fields by position with braces, so their order matters here. The friend function leaves the
// struct an aggregate, which that brace form needs.
struct GoodLine {
  std::string line;
  ScriptCommand command;

  // GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it the
  // struct would appear as a dump of its bytes. The quotes make leading and trailing spaces
  // visible, as in "type nameField Sir  Lancelot ", where the trailing space is part of the case.
  friend void PrintTo(const GoodLine& good, std::ostream* out) { *out << '"' << good.line << '"'; }
};

// Adds nothing to the parameterised base. It gives the accepted lines a suite name of their own,
// apart from the refused ones, whose parameter type differs.
class ScriptLineReads : public ::testing::TestWithParam<GoodLine> {};

TEST_P(ScriptLineReads, AsTheCommandItNames) {
  const ParsedLine parsed = ParseScriptCommand(GetParam().line);
  // Checked first and without stopping, so that a line wrongly refused shows the parser's own
  // reason before the next check ends the test.
  EXPECT_EQ(parsed.error, "");
  // Must be an ASSERT: the next line dereferences the command, which is not allowed when none was
  // read.
  ASSERT_TRUE(parsed.command);
  // Compares kind and arguments at once through the command's own equality. Written as
  // EXPECT_TRUE, a mismatch reports only that the two differ, with the line from the parameter to
  // tell which row it was.
  EXPECT_TRUE(*parsed.command == GetParam().command);
}

// Wraps one input as the SendInputs that a lone tap, click or key is read as. Such a line gives
// the same command type as "together" with a single member, so "together tap 1 2;" is expected to
// equal One(TapInput{1, 2}): the empty piece after the last semicolon adds no input.
SendInputs One(FrameInput input) {
  return SendInputs{{input}};
}

// Each row becomes a test of its own, numbered by its position, so a row put in the middle shifts
// the numbers of those after it. The short waits pin the rounding: 0.01 s is 0.6 of a frame and
// gives 1, while 0.005 s is 0.3 and gives 0. Hold times turn into frames at the same rate, 0.5 s
// into 30. Names may contain spaces, so in "deal 2 2 enemy Tree eyed demon 12" the last word is
// the number and what lies between the kind and it is the name.
INSTANTIATE_TEST_SUITE_P(
    Commands, ScriptLineReads,
    testing::Values(
        GoodLine{"frames 3", StepFrames{3}}, GoodLine{"frames 0", StepFrames{0}},
        // wait steps round(seconds x 60) frames.
        GoodLine{"wait 1", StepFrames{60}}, GoodLine{"wait 1.5", StepFrames{90}},
        GoodLine{"wait 0.01", StepFrames{1}}, GoodLine{"wait 0.005", StepFrames{0}},
        GoodLine{"wait 0.25", StepFrames{15}},
        GoodLine{"  tap 0 2  # the far corner", One(TapInput{0, 2})},
        GoodLine{"click 270 480", One(ClickInput{{270, 480}})},
        GoodLine{"click 10.5 -3", One(ClickInput{{10.5f, -3}})},
        GoodLine{"key up", One(KeyInput{Key::kUp})},
        GoodLine{"key down", One(KeyInput{Key::kDown})},
        GoodLine{"key left", One(KeyInput{Key::kLeft})},
        GoodLine{"key right", One(KeyInput{Key::kRight})},
        GoodLine{"key enter", One(KeyInput{Key::kEnter})},
        GoodLine{"key escape", One(KeyInput{Key::kEscape})},
        GoodLine{"key tab", One(KeyInput{Key::kTab})},
        GoodLine{"key space", One(KeyInput{Key::kSpace})},
        GoodLine{"key backspace", One(KeyInput{Key::kBackspace})},
        GoodLine{"together key tab; key enter",
                 SendInputs{{KeyInput{Key::kTab}, KeyInput{Key::kEnter}}}},
        GoodLine{"together tap 1 2; key up;click 5 6",
                 SendInputs{{TapInput{1, 2}, KeyInput{Key::kUp}, ClickInput{{5, 6}}}}},
        GoodLine{"together tap 1 2;", One(TapInput{1, 2})},
        GoodLine{"press PlayGame", PressButton{"PlayGame"}},
        GoodLine{"press Close Panel", PressButton{"Close Panel"}},
        // Typed text is kept as written, inner spaces and a '#' inside a word too.
        GoodLine{"type nameField Sir  Lancelot ", TypeText{"nameField", "Sir  Lancelot"}},
        GoodLine{"type nameField Tom#1", TypeText{"nameField", "Tom#1"}},
        GoodLine{"type nameField", TypeText{"nameField", ""}},
        // Keystrokes: the rest of the line, its inner spaces kept, up to a comment.
        GoodLine{"keys Sir  Lancelot  # the name", TypeKeys{"Sir  Lancelot"}},
        GoodLine{"keys Tom#1 é", TypeKeys{"Tom#1 é"}}, GoodLine{"scene Game", OpenScene{"Game"}},
        GoodLine{"state", PrintState{}}, GoodLine{"state\r", PrintState{}},
        GoodLine{"deal 0 1 enemy Goblin 4", DealCard{0, 1, DealKind::Enemy, "Goblin", 4}},
        GoodLine{"deal 2 2 enemy Tree eyed demon 12",
                 DealCard{2, 2, DealKind::Enemy, "Tree eyed demon", 12}},
        GoodLine{"deal 1 0 item Health Potion 5",
                 DealCard{1, 0, DealKind::Item, "Health Potion", 5}},
        GoodLine{"deal 0 0 weapon Gold Sword 7", DealCard{0, 0, DealKind::Weapon, "Gold Sword", 7}},
        GoodLine{"deal 1 2 empty", DealCard{1, 2, DealKind::Empty, "", 0}},
        GoodLine{"hero health 15", SetHeroHealth{15}},
        GoodLine{"hero health -3", SetHeroHealth{-3}},
        GoodLine{"hero weapon Heavy sword 9", SetHeroWeapon{"Heavy sword", 9}},
        GoodLine{"hero weapon Sword 0", SetHeroWeapon{"Sword", 0}},
        GoodLine{"runcoins 250", SetRunCoins{250}},
        GoodLine{"profile currentHero Bloody Clown",
                 SetProfileField{"currentHero", "Bloody Clown"}},
        GoodLine{"profile tutorialDone true", SetProfileField{"tutorialDone", "true"}},
        GoodLine{R"(profile weaponsBought ["Sword", "Axe"])",
                 SetProfileField{"weaponsBought", R"(["Sword", "Axe"])"}},
        GoodLine{"profile enemiesBought + Tree eyed demon",
                 AppendProfileList{"enemiesBought", "Tree eyed demon"}},
        GoodLine{"clock 2025-03-14T10:00:00Z",
                 SetClock{sys_days{2025y / std::chrono::March / 14} + 10h}},
        // The last second of a leap year, and the first moment the command can name.
        GoodLine{"clock 2024-12-31T23:59:59Z  # new year's eve",
                 SetClock{sys_days{2024y / std::chrono::December / 31} + 23h + 59min + 59s}},
        GoodLine{"clock 0001-01-01T00:00:00Z",
                 SetClock{sys_days{std::chrono::year{1} / std::chrono::January / 1} + 0s}},
        GoodLine{"hold 0 1 0.5", HoldInput{TapInput{0, 1}, 30}},
        GoodLine{"hold 2 2 0", HoldInput{TapInput{2, 2}, 0}},
        GoodLine{"hold left 1", HoldInput{KeyInput{Key::kLeft}, 60}},
        GoodLine{"release", ReleaseHeld{}}, GoodLine{"drag 1 0", DragHeld{1, 0}},
        GoodLine{"hover 440 510", HoverPointer{{440, 510}}},
        GoodLine{"hover -1.5 3", HoverPointer{{-1.5f, 3}}}));

// The third outcome besides a command and a refusal: both members stay empty. A caller therefore
// cannot take a missing command for a fault and has to look at the error text as well. Tabs and a
// carriage return count as blank, and "#state" shows that a '#' opening a word starts a comment,
// unlike the one inside "Tom#1".
TEST(ScriptLine, BlankAndCommentLinesAreNoCommand) {
  for (const char* line : {"", "   ", "\t\r", "# a comment", "  # indented", "#state"}) {
    // The checks below do not stop the loop, so each prints its line to tell which of the six
    // failed.
    const ParsedLine parsed = ParseScriptCommand(line);
    EXPECT_FALSE(parsed.command) << '"' << line << '"';
    EXPECT_EQ(parsed.error, "") << '"' << line << '"';
  }
}

// One row of the refused table. The text is searched for inside the message, so a row may quote
// the whole refusal or just the part that matters. It must not be empty, since an empty string is
// found in any message and the row would then check nothing about the reason.
struct BadLine {
  std::string line;
  std::string error;  // the refusal, or a part of it that names the fault

  friend void PrintTo(const BadLine& bad, std::ostream* out) { *out << '"' << bad.line << '"'; }
};

class ScriptLineRefused : public ::testing::TestWithParam<BadLine> {};

// A refusal must leave no command behind and must say why. The full message is printed on a
// mismatch, because the search result alone would only show a position.
TEST_P(ScriptLineRefused, WithAReasonNamingTheFault) {
  const ParsedLine parsed = ParseScriptCommand(GetParam().line);
  EXPECT_FALSE(parsed.command);
  EXPECT_NE(parsed.error.find(GetParam().error), std::string::npos) << parsed.error;
}

// The rows separate kinds of fault. A wrong count of words gives the usage text; a bad value gives
// the command and the argument's name, and inside "together" the inner message follows the outer
// prefix, as in "together: tap: COL". "hold 1 1" has two words, so it is read as a key and a time,
// and the fault is the key "1". For the clock, "2025-3-14" breaks the written form, while
// 2025-02-29 has the right form but names a day that year lacks. Limits are tested just outside,
// as with frames 100000001.
INSTANTIATE_TEST_SUITE_P(
    Faults, ScriptLineRefused,
    testing::Values(
        BadLine{"jump 3", "unknown command \"jump\""},
        BadLine{"Frames 3", "unknown command \"Frames\""}, BadLine{"frames", "usage: frames N"},
        BadLine{"frames 3 4", "usage: frames N"},
        BadLine{"frames -1", "frames: N must be a whole number from 0 to 100000000, not \"-1\""},
        BadLine{"frames 2.5", "not \"2.5\""}, BadLine{"frames 100000001", "frames: N"},
        BadLine{"wait", "usage: wait SECONDS"}, BadLine{"wait soon", "wait: SECONDS"},
        BadLine{"wait -1", "wait: SECONDS must lie from 0"}, BadLine{"wait nan", "wait: SECONDS"},
        BadLine{"wait inf", "wait: SECONDS"}, BadLine{"wait 1e9", "wait: SECONDS must lie"},
        BadLine{"tap 1", "usage: tap ROW COL"},
        BadLine{"tap 3 0", "tap: ROW must be a whole number from 0 to 2, not \"3\""},
        BadLine{"tap 0 -1", "tap: COL"}, BadLine{"tap a b", "tap: ROW"},
        BadLine{"click 1", "usage: click X Y"}, BadLine{"click x 2", "click: X must be a number"},
        BadLine{"click 2 inf", "click: Y"}, BadLine{"key", "usage: key up|down|left|right"},
        BadLine{"key jump",
                "key: the key must be up, down, left, right, enter, escape, tab, space or "
                "backspace, not \"jump\""},
        BadLine{"key F12", "\"F12\""}, BadLine{"keys", "usage: keys TEXT"},
        BadLine{"keys # only a comment", "usage: keys TEXT"}, BadLine{"key Up", "\"Up\""},
        BadLine{"together", "usage: together"}, BadLine{"together ; ;", "usage: together"},
        BadLine{"together tap 1 2; press PlayGame",
                "together: only tap, click and key can land together, not \"press\""},
        BadLine{"together wait 1", "not \"wait\""},
        BadLine{"together tap 1 9", "together: tap: COL"},
        BadLine{"together key up; key", "together: usage: key"},
        BadLine{"hold", "usage: hold ROW COL SECONDS"},
        BadLine{"hold 1 1", "hold: the key must be up, down, left or right, not \"1\""},
        BadLine{"hold 3 1 1", "hold: ROW must be a whole number from 0 to 2"},
        BadLine{"hold 1 1 -1", "hold: SECONDS must lie from 0"},
        BadLine{"hold jump 1", "hold: the key must be"}, BadLine{"hold up soon", "hold: SECONDS"},
        BadLine{"release now", "usage: release"}, BadLine{"drag 1", "usage: drag ROW COL"},
        BadLine{"drag 1 5", "drag: COL"}, BadLine{"hover 1", "usage: hover X Y"},
        BadLine{"hover x 1", "hover: X must be a number"}, BadLine{"press", "usage: press NAME"},
        BadLine{"type", "usage: type NAME TEXT"}, BadLine{"scene", "usage: scene NAME"},
        BadLine{"state now", "usage: state"}, BadLine{"deal 0 1", "usage: deal ROW COL"},
        BadLine{"deal 0 1 monster Goblin 4",
                "deal: the kind must be enemy, item, weapon or empty, not \"monster\""},
        BadLine{"deal 0 1 enemy 4", "usage: deal"}, BadLine{"deal 0 1 empty now", "usage: deal"},
        BadLine{"deal 0 1 enemy Goblin four", "deal: N must be a whole number, not \"four\""},
        BadLine{"deal 0 1 enemy Goblin 99999999999", "deal: N"},
        BadLine{"deal 5 1 empty", "deal: ROW"}, BadLine{"deal 1 x empty", "deal: COL"},
        BadLine{"hero", "usage: hero health N, or hero weapon NAME D"},
        BadLine{"hero mana 3", "usage: hero"}, BadLine{"hero health", "usage: hero"},
        BadLine{"hero health lots", "hero health: N"}, BadLine{"hero weapon Sword", "usage: hero"},
        BadLine{"hero weapon Sword x", "hero weapon: D"}, BadLine{"runcoins", "usage: runcoins N"},
        BadLine{"runcoins 1.5", "runcoins: N"}, BadLine{"profile", "usage: profile FIELD VALUE"},
        BadLine{"profile coins", "usage: profile"},
        BadLine{"profile weaponsBought +", "usage: profile FIELD + NAME"},
        BadLine{"clock", "usage: clock YYYY-MM-DDTHH:MM:SSZ"},
        BadLine{"clock 2025-03-14 10:00:00Z", "usage: clock"},
        BadLine{"clock 2025-03-14T10:00:00",
                "clock: the time must read YYYY-MM-DDTHH:MM:SSZ (UTC), not "
                "\"2025-03-14T10:00:00\""},
        BadLine{"clock 2025-03-14T10:00:00+01:00", "clock: the time must read"},
        BadLine{"clock 2025-03-14T10:00:00.5Z", "clock: the time must read"},
        BadLine{"clock 2025-3-14T10:00:00Z", "clock: the time must read"},
        BadLine{"clock 2025-03-14t10:00:00z", "clock: the time must read"},
        BadLine{"clock +025-03-14T10:00:00Z", "clock: the time must read"},
        BadLine{"clock 2025-02-29T10:00:00Z",
                "clock: there is no such moment as \"2025-02-29T10:00:00Z\""},
        BadLine{"clock 2025-13-01T10:00:00Z", "no such moment"},
        BadLine{"clock 2025-04-31T10:00:00Z", "no such moment"},
        BadLine{"clock 2025-03-14T24:00:00Z", "no such moment"},
        BadLine{"clock 2025-03-14T10:60:00Z", "no such moment"},
        BadLine{"clock 2025-03-14T10:00:60Z", "no such moment"},
        BadLine{"clock 0000-01-01T00:00:00Z", "no such moment"},
        BadLine{"\xff\xfe 3", "unknown command"}));

// Whatever a script holds, a line reads as a command, as nothing, or as a refusal: never a
// crash, never both.
TEST(ScriptLine, AnyTextReadsOrIsRefused) {
  // Letters, digits, separators and brackets, plus raw bytes. \xc3 and \xa9 together make one
  // UTF-8 letter but are drawn singly, so broken halves occur, and \xff is never valid in UTF-8.
  const std::string alphabet = "frameswaitpdlyhroucknegtbm0123456789 .-+#;:TZ\"[]{}\t\xc3\xa9\xff";
  // A fixed seed repeats the same lines on every run with the same standard library, so a failure
  // can be reproduced.
  std::mt19937 random(5);
  // Both bounds are inclusive, hence the size less one.
  std::uniform_int_distribution<std::size_t> letter(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> length(0, 40);
  // Random letters seldom spell a command, so most lines begin with a real one to get past the
  // name and into the reading of arguments. The last start breaks off inside a date. With 8 starts
  // and 3000 rounds, each is used 375 times.
  const char* starts[] = {"",      "deal ", "together ", "profile ",
                          "hero ", "wait ", "tap ",      "clock 2025-0"};
  for (int i = 0; i < 3000; ++i) {
    std::string line = starts[i % std::size(starts)];
    // The length is drawn once, when the loop starts. A draw of 0 leaves the bare start, such as
    // "tap " or an empty line.
    for (int n = length(random); n > 0; --n) {
      line += alphabet[letter(random)];
    }
    const ParsedLine parsed = ParseScriptCommand(line);
    // Having neither is allowed, since a random line may be blank or a comment; only a command
    // together with an error fails.
    EXPECT_FALSE(parsed.command && !parsed.error.empty()) << line;
  }
}

}  // namespace
}  // namespace torchward
