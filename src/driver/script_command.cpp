/*
 * Turns one line of a script into a ScriptCommand, or into the text of what is wrong with it.
 * ParseScriptCommand cuts the comment, splits the rest into Words and picks a reader by the first
 * word. A reader checks the word count before it indexes a word, then converts the words through
 * shared helpers for numbers, cells and keys. Readers and helpers alike give up by throwing
 * Refusal, so a half-checked command is never returned. Words are views into the caller's line, so
 * a reader copies the text its command keeps.
 */
#include "driver/script_command.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <system_error>

#include "board/board_layout.h"
#include "engine/parse_number.h"

namespace torchward {
namespace {

// Six ASCII characters only. Unlike std::isspace this ignores the locale and accepts negative char
// values, so the bytes of a UTF-8 name never count as blanks.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Returns a narrower view of the same characters; text that is all blanks gives an empty view.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsSpace(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

// The line up to its comment: a '#' that starts a word, so "Tom#1" stays whole.
std::string_view WithoutComment(std::string_view line) {
  // The cut comes before the split into words, so it applies inside names, typed text and JSON
  // too: `keys a #b` types just "a".
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '#' && (i == 0 || IsSpace(line[i - 1]))) {
      return line.substr(0, i);
    }
  }
  return line;
}

// The words of a line, each a view into it, so that what follows a word can be taken as
// written (names with spaces, JSON values, typed text).
class Words {
 public:
  explicit Words(std::string_view line) : line_(line) {
    std::size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && IsSpace(line[i])) {
        ++i;
      }
      const std::size_t start = i;
      while (i < line.size() && !IsSpace(line[i])) {
        ++i;
      }
      // After trailing blanks both inner loops stop at the end with i == start; this test keeps an
      // empty word out of the list.
      if (i > start) {
        words_.push_back(line.substr(start, i - start));
      }
    }
  }

  std::size_t Size() const { return words_.size(); }
  // Unchecked: the caller must have compared Size() first.
  std::string_view operator[](std::size_t i) const { return words_[i]; }
  // The text from word `first` to the end of the line, as written.
  std::string_view From(std::size_t first) const {
    // Past the last word the answer is empty, not an error, which lets `type NAME` stand for an
    // empty text.
    return first < words_.size() ? Trim(line_.substr(Offset(first))) : std::string_view();
  }
  // The text from word `first` up to and including word `last`, as written.
  std::string_view Span(std::size_t first, std::size_t last) const {
    // Needs first <= last < Size(). Spacing between the words is kept: in `deal 0 1 enemy Cave Bat
    // 5`, Span(4, 5) is "Cave Bat".
    const std::size_t end = Offset(last) + words_[last].size();
    return line_.substr(Offset(first), end - Offset(first));
  }

 private:
  // The pointer difference has a meaning only because each word is a view into line_; words held
  // as copies would break it.
  std::size_t Offset(std::size_t i) const {
    return static_cast<std::size_t>(words_[i].data() - line_.data());
  }

  std::string_view line_;
  std::vector<std::string_view> words_;
};

// Thrown inside the parser only; ParseScriptCommand turns it into the line's error text.
struct Refusal {
  std::string message;
};

// Being noreturn, it lets a reader end in a refusal without a return value, and lets code after a
// failed check rely on what was checked.
[[noreturn]] void Refuse(std::string message) {
  throw Refusal{std::move(message)};
}

// For a wrong number or arrangement of words; a word with a bad value gets a message of its own
// through Refuse.
[[noreturn]] void Usage(std::string_view usage) {
  Refuse("usage: " + std::string(usage));
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// A whole number from low to high; `what` names it in the refusal ("deal: ROW").
std::int32_t WholeNumber(std::string_view text, std::string_view what,
                         std::int64_t low = std::numeric_limits<std::int32_t>::min(),
                         std::int64_t high = std::numeric_limits<std::int32_t>::max()) {
  // Read as 64 bits so that 3000000000 is compared with the 32-bit bounds rather than cut down to
  // fit. The cast at the end is exact as long as callers keep low and high within 32 bits.
  const std::optional<std::int64_t> number = engine::ParseNumber<std::int64_t>(text);
  if (!number || *number < low || *number > high) {
    // The range is mentioned only when a caller narrowed it; the default bounds would tell a
    // script's writer little.
    const bool unbounded = low == std::numeric_limits<std::int32_t>::min() &&
                           high == std::numeric_limits<std::int32_t>::max();
    Refuse(std::string(what) + " must be a whole number" +
           (unbounded ? std::string()
                      : " from " + std::to_string(low) + " to " + std::to_string(high)) +
           ", not " + Quoted(text));
  }
  return static_cast<std::int32_t>(*number);
}

double FiniteNumber(std::string_view text, std::string_view what) {
  const std::optional<double> number = engine::ParseNumber<double>(text);
  // NaN has to stop here: it would pass both comparisons in SecondsAsFrames, as each is false for
  // it, and then be cast to int.
  if (!number || !std::isfinite(*number)) {
    Refuse(std::string(what) + " must be a number, not " + Quoted(text));
  }
  return *number;
}

// Rows count from 0, so the last one is kRows - 1. The command's word opens the message, as in
// "tap: ROW must be ...".
int Row(std::string_view text, std::string_view command) {
  return WholeNumber(text, std::string(command) + ": ROW", 0, BoardLayout::kRows - 1);
}

int Column(std::string_view text, std::string_view command) {
  return WholeNumber(text, std::string(command) + ": COL", 0, BoardLayout::kColumns - 1);
}

ScriptCommand ReadFrames(const Words& words) {
  if (words.Size() != 2) {
    Usage("frames N");
  }
  // 0 is allowed and steps nothing.
  return StepFrames{WholeNumber(words[1], "frames: N", 0, kMaxScriptFrames)};
}

FrameInput ReadTap(const Words& words) {
  if (words.Size() != 3) {
    Usage("tap ROW COL");
  }
  // Braces evaluate left to right, so when both words are bad the row is the one reported.
  return TapInput{Row(words[1], "tap"), Column(words[2], "tap")};
}

FrameInput ReadClick(const Words& words) {
  if (words.Size() != 3) {
    Usage("click X Y");
  }
  // The casts are explicit because braces refuse to narrow double to float. No screen bounds are
  // applied to the point here.
  return ClickInput{{static_cast<float>(FiniteNumber(words[1], "click: X")),
                     static_cast<float>(FiniteNumber(words[2], "click: Y"))}};
}

const std::map<std::string_view, engine::Key>& ArrowKeys() {
  // Built on first use and kept. The keys view string literals, which outlive the map.
  static const std::map<std::string_view, engine::Key> keys = {{"up", engine::Key::kUp},
                                                               {"down", engine::Key::kDown},
                                                               {"left", engine::Key::kLeft},
                                                               {"right", engine::Key::kRight}};
  return keys;
}

// Serves `hold`, which takes the arrows but none of the other keys in NamedKeys.
KeyInput Arrow(std::string_view word, std::string_view command) {
  const auto key = ArrowKeys().find(word);
  if (key == ArrowKeys().end()) {
    Refuse(std::string(command) + ": the key must be up, down, left or right, not " + Quoted(word));
  }
  return KeyInput{key->second};
}

// Every key `key` names: the arrows, which `hold` takes too, and the keys of panels and entries.
const std::map<std::string_view, engine::Key>& NamedKeys() {
  static const std::map<std::string_view, engine::Key> keys = {
      {"up", engine::Key::kUp},
      {"down", engine::Key::kDown},
      {"left", engine::Key::kLeft},
      {"right", engine::Key::kRight},
      {"enter", engine::Key::kEnter},
      {"escape", engine::Key::kEscape},
      {"tab", engine::Key::kTab},
      {"space", engine::Key::kSpace},
      {"backspace", engine::Key::kBackspace}};
  return keys;
}

FrameInput ReadKey(const Words& words) {
  if (words.Size() != 2) {
    Usage("key up|down|left|right|enter|escape|tab|space|backspace");
  }
  const auto key = NamedKeys().find(words[1]);
  if (key == NamedKeys().end()) {
    Refuse(
        "key: the key must be up, down, left, right, enter, escape, tab, space or backspace, "
        "not " +
        Quoted(words[1]));
  }
  return KeyInput{key->second};
}

int SecondsAsFrames(std::string_view text, std::string_view what) {
  const double seconds = FiniteNumber(text, what);
  // 60 frames make a second and the nearest whole frame is taken: 0.5 gives 30, 0.01 gives 0.6 and
  // so 1, and 0.008 gives 0.48 and so 0.
  const double frames = std::round(seconds * 60);
  // The sign is tested on the seconds, since -0.001 rounds to zero frames and would slip through.
  // The upper limit is tested while the value is still a double, so a huge number never reaches
  // the cast to int.
  if (seconds < 0 || frames > kMaxScriptFrames) {
    Refuse(std::string(what) + " must lie from 0 to " + std::to_string(kMaxScriptFrames / 60) +
           ", not " + Quoted(text));
  }
  return static_cast<int>(frames);
}

ScriptCommand ReadHold(const Words& words) {
  constexpr std::string_view kUsage = "hold ROW COL SECONDS, or hold up|down|left|right SECONDS";
  // The word count alone tells the two forms apart: four words hold a card, three an arrow key.
  if (words.Size() == 4) {
    return HoldInput{TapInput{Row(words[1], "hold"), Column(words[2], "hold")},
                     SecondsAsFrames(words[3], "hold: SECONDS")};
  }
  if (words.Size() == 3) {
    return HoldInput{Arrow(words[1], "hold"), SecondsAsFrames(words[2], "hold: SECONDS")};
  }
  Usage(kUsage);
}

// Only the wording is checked here, as for `drag`; whether something is held is known when the
// driver carries the command out.
ScriptCommand ReadRelease(const Words& words) {
  if (words.Size() != 1) {
    Usage("release");
  }
  return ReleaseHeld{};
}

ScriptCommand ReadDrag(const Words& words) {
  if (words.Size() != 3) {
    Usage("drag ROW COL");
  }
  return DragHeld{Row(words[1], "drag"), Column(words[2], "drag")};
}

ScriptCommand ReadHover(const Words& words) {
  if (words.Size() != 3) {
    Usage("hover X Y");
  }
  return HoverPointer{{static_cast<float>(FiniteNumber(words[1], "hover: X")),
                       static_cast<float>(FiniteNumber(words[2], "hover: Y"))}};
}

// The one-frame inputs `together` may combine, by command word.
const std::map<std::string_view, std::function<FrameInput(const Words&)>>& InputReaders() {
  // ParseScriptCommand looks here before Readers, so a word added to this map works both alone and
  // inside `together`.
  static const std::map<std::string_view, std::function<FrameInput(const Words&)>> readers = {
      {"tap", ReadTap}, {"click", ReadClick}, {"key", ReadKey}};
  return readers;
}

ScriptCommand ReadTogether(const Words& words) {
  SendInputs send;
  // Everything after the command word is cut at semicolons, and each piece is split into words
  // afresh. `together tap 0 1; key up` gives the pieces "tap 0 1" and " key up", read as a tap and
  // then a key.
  std::string_view rest = words.From(1);
  while (!rest.empty()) {
    const std::size_t semicolon = rest.find(';');
    // Without a further semicolon the position is npos, and substr then takes all that is left.
    const Words part(rest.substr(0, semicolon));
    rest = semicolon == std::string_view::npos ? std::string_view() : rest.substr(semicolon + 1);
    // An empty piece is passed over, so a trailing or doubled semicolon does no harm.
    if (part.Size() == 0) {
      continue;
    }
    const auto reader = InputReaders().find(part[0]);
    if (reader == InputReaders().end()) {
      // The message spells out the words of InputReaders by hand, so a new reader there needs a
      // change here.
      Refuse("together: only tap, click and key can land together, not " + Quoted(part[0]));
    }
    // The piece's refusal is thrown again with the outer command in front, giving "together: tap:
    // ROW must be ...".
    try {
      send.inputs.push_back(reader->second(part));
    } catch (const Refusal& refusal) {
      Refuse("together: " + refusal.message);
    }
  }
  // Reached by a bare `together` or one with nothing but semicolons.
  if (send.inputs.empty()) {
    Usage("together INPUT; INPUT ...");
  }
  return send;
}

ScriptCommand ReadWait(const Words& words) {
  if (words.Size() != 2) {
    Usage("wait SECONDS");
  }
  // Becomes the same command as `frames`: `wait 2` equals `frames 120`.
  return StepFrames{SecondsAsFrames(words[1], "wait: SECONDS")};
}

ScriptCommand ReadPress(const Words& words) {
  if (words.Size() < 2) {
    Usage("press NAME");
  }
  // The rest of the line is the name, so `press Main Menu` needs no quotes.
  return PressButton{std::string(words.From(1))};
}

ScriptCommand ReadType(const Words& words) {
  if (words.Size() < 2) {
    Usage("type NAME TEXT");
  }
  // The name is a single word here, because the text starts right after it. With no text the field
  // is set to an empty string.
  return TypeText{std::string(words[1]), std::string(words.From(2))};
}

ScriptCommand ReadKeys(const Words& words) {
  if (words.Size() < 2) {
    Usage("keys TEXT");
  }
  // Blanks inside the text are kept as written, while those at either end are trimmed away.
  return TypeKeys{std::string(words.From(1))};
}

ScriptCommand ReadScene(const Words& words) {
  if (words.Size() < 2) {
    Usage("scene NAME");
  }
  // Whether such a scene exists is for the driver to find out, since the parser knows nothing of
  // the runtime.
  return OpenScene{std::string(words.From(1))};
}

ScriptCommand ReadState(const Words& words) {
  if (words.Size() != 1) {
    Usage("state");
  }
  return PrintState{};
}

ScriptCommand ReadDeal(const Words& words) {
  constexpr std::string_view kUsage =
      "deal ROW COL enemy|item|weapon NAME N, or deal ROW COL empty";
  static const std::map<std::string_view, DealKind> kinds = {{"enemy", DealKind::Enemy},
                                                             {"item", DealKind::Item},
                                                             {"weapon", DealKind::Weapon},
                                                             {"empty", DealKind::Empty}};
  // Four words are the least either form has, and they make words[3] readable below.
  if (words.Size() < 4) {
    Usage(kUsage);
  }
  const auto kind = kinds.find(words[3]);
  if (kind == kinds.end()) {
    Refuse("deal: the kind must be enemy, item, weapon or empty, not " + Quoted(words[3]));
  }
  // The empty name and the 0 are what an `empty` deal is returned with; the other kinds fill both
  // in below.
  DealCard deal{Row(words[1], "deal"), Column(words[2], "deal"), kind->second, {}, 0};
  if (deal.kind == DealKind::Empty) {
    if (words.Size() != 4) {
      Usage(kUsage);
    }
    return deal;
  }
  // Command, row, column, kind, at least one word of name, and the number.
  if (words.Size() < 6) {
    Usage(kUsage);
  }
  // The last word is the number and all between it and the kind is the name, so `deal 0 1 item
  // Potion 2 7` names "Potion 2" with number 7.
  deal.name = std::string(words.Span(4, words.Size() - 2));
  deal.number = WholeNumber(words[words.Size() - 1], "deal: N");
  return deal;
}

ScriptCommand ReadHero(const Words& words) {
  constexpr std::string_view kUsage = "hero health N, or hero weapon NAME D";
  // The size is tested first because a bare `hero` has no words[1]; it falls through to the usage
  // text.
  if (words.Size() >= 2 && words[1] == "health") {
    if (words.Size() != 3) {
      Usage(kUsage);
    }
    return SetHeroHealth{WholeNumber(words[2], "hero health: N")};
  }
  if (words.Size() >= 2 && words[1] == "weapon") {
    if (words.Size() < 4) {
      Usage(kUsage);
    }
    // The name runs up to the word before last: `hero weapon Long Sword 6` gives "Long Sword" and
    // 6.
    return SetHeroWeapon{std::string(words.Span(2, words.Size() - 2)),
                         WholeNumber(words[words.Size() - 1], "hero weapon: D")};
  }
  Usage(kUsage);
}

ScriptCommand ReadRunCoins(const Words& words) {
  if (words.Size() != 2) {
    Usage("runcoins N");
  }
  return SetRunCoins{WholeNumber(words[1], "runcoins: N")};
}

ScriptCommand ReadProfile(const Words& words) {
  if (words.Size() < 3) {
    Usage("profile FIELD VALUE, or profile FIELD + NAME");
  }
  // The plus must be a word of its own: `+ NAME` appends to a list, while `+5` is an ordinary
  // value to set.
  if (words[2] == "+") {
    if (words.Size() < 4) {
      Usage("profile FIELD + NAME");
    }
    return AppendProfileList{std::string(words[1]), std::string(words.From(3))};
  }
  // The value goes on as raw text, spaces included; ProfileSetup decides whether it is JSON.
  return SetProfileField{std::string(words[1]), std::string(words.From(2))};
}

// "YYYY-MM-DDTHH:MM:SSZ" read field by field; none when the text has another shape.
struct UtcFields {
  int year, month, day, hour, minute, second;
};
std::optional<UtcFields> ReadUtcFields(std::string_view text) {
  // A 'd' stands for a digit and any other character for itself. Equal lengths, checked next, keep
  // text[i] in range.
  constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:ddZ";
  if (text.size() != kShape.size()) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) {
      return std::nullopt;
    }
  }
  const auto field = [text](std::size_t at, std::size_t length) {
    // Dereferenced without a test because the shape check has left only digits, four at most,
    // which fit an int.
    return *engine::ParseNumber<int>(text.substr(at, length));
  };
  return UtcFields{field(0, 4), field(5, 2), field(8, 2), field(11, 2), field(14, 2), field(17, 2)};
}

ScriptCommand ReadClock(const Words& words) {
  if (words.Size() != 2) {
    Usage("clock YYYY-MM-DDTHH:MM:SSZ");
  }
  const std::optional<UtcFields> fields = ReadUtcFields(words[1]);
  if (!fields) {
    Refuse("clock: the time must read YYYY-MM-DDTHH:MM:SSZ (UTC), not " + Quoted(words[1]));
  }
  using namespace std::chrono;
  // Month and day have two digits, so at most 99, which the chrono types store unchanged; an
  // impossible value therefore survives for ok() to catch.
  const year_month_day date{year{fields->year}, month{static_cast<unsigned>(fields->month)},
                            day{static_cast<unsigned>(fields->day)}};
  // The fields come from digits and cannot be negative, so upper limits suffice for the time of
  // day. ok() knows month lengths and leap years: 2024-02-29 passes and 2023-02-29 does not. Year
  // 0000 needs its own test, as chrono accepts it, and a leap second's 60 is refused.
  if (fields->year < 1 || !date.ok() || fields->hour > 23 || fields->minute > 59 ||
      fields->second > 59) {
    Refuse("clock: there is no such moment as " + Quoted(words[1]));
  }
  // sys_days gives midnight UTC of the date, to which the time of day is added. This must follow
  // the ok() check, since an invalid date has no dependable day count.
  return SetClock{sys_days{date} + hours{fields->hour} + minutes{fields->minute} +
                  seconds{fields->second}};
}

const std::map<std::string_view, std::function<ScriptCommand(const Words&)>>& Readers() {
  // Holds the commands that cannot go inside `together`; the three that can are in InputReaders.
  static const std::map<std::string_view, std::function<ScriptCommand(const Words&)>> readers = {
      {"frames", ReadFrames},     {"wait", ReadWait},       {"together", ReadTogether},
      {"press", ReadPress},       {"type", ReadType},       {"scene", ReadScene},
      {"state", ReadState},       {"deal", ReadDeal},       {"hero", ReadHero},
      {"runcoins", ReadRunCoins}, {"profile", ReadProfile}, {"clock", ReadClock},
      {"hold", ReadHold},         {"release", ReadRelease}, {"drag", ReadDrag},
      {"hover", ReadHover},       {"keys", ReadKeys},
  };
  return readers;
}

}  // namespace

ParsedLine ParseScriptCommand(std::string_view line) {
  const Words words(WithoutComment(line));
  if (words.Size() == 0) {
    // A blank or comment-only line gives neither a command nor an error text.
    return {};
  }
  try {
    if (const auto input = InputReaders().find(words[0]); input != InputReaders().end()) {
      // A lone input is wrapped as a list of one, so the driver handles it just as it does
      // `together`.
      return {SendInputs{{input->second(words)}}, {}};
    }
    const auto reader = Readers().find(words[0]);
    if (reader == Readers().end()) {
      return {std::nullopt, "unknown command " + Quoted(words[0])};
    }
    return {reader->second(words), {}};
  } catch (const Refusal& refusal) {
    // Refusal is the one type caught; anything else thrown, such as a failed allocation, passes to
    // the caller.
    return {std::nullopt, refusal.message};
  }
}

}  // namespace torchward
