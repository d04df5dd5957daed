#include "platform/sdl/text_layout.h"

namespace torchward::sdl {
namespace {

// A view into the text of runs[run]; the index is kept so that the piece can be measured and drawn
// in that run's style.
struct Segment {
  std::string_view text;
  std::size_t run;
};

// Fills lines one word at a time. Spaces wait in `pendingSpaces_` until a word follows them on
// the same line, so a line never ends in the spaces where it wrapped.
class LineBuilder {
 public:
  LineBuilder(const std::vector<engine::TextRun>& runs, int wrapWidth, const MeasureText& measure)
      : runs_(runs), wrapWidth_(wrapWidth), measure_(measure) {}

  void AddSpace(Segment space) {
    if (lineCameFromWrap_ && lines_.back().pieces.empty()) {
      return;
    }
    pendingSpaces_.push_back(space);
  }

  void AddWord(const std::vector<Segment>& word) {
    if (Wraps() && hasWord_ && LineWidth() + Width(pendingSpaces_) + Width(word) > wrapWidth_) {
      BreakLine(true);
    } else {
      for (const Segment& space : pendingSpaces_) {
        Append(space);
      }
    }
    pendingSpaces_.clear();
    // A word wider than the whole line stays whole and sticks out: the fitting shrinks the
    // font instead, since a word cut in two reads as two words.
    for (const Segment& segment : word) {
      Append(segment);
    }
    hasWord_ = true;
  }

  void BreakLine(bool byWrap) {
    // Spaces before a break are dropped, at a newline as well as at a wrap.
    pendingSpaces_.clear();
    lines_.emplace_back();
    hasWord_ = false;
    lineCameFromWrap_ = byWrap;
  }

  std::vector<LaidOutLine> Finish() {
    for (LaidOutLine& line : lines_) {
      int x = 0;
      for (PlacedPiece& piece : line.pieces) {
        if (!Wraps()) {
          piece.width = measure_(piece.text, runs_[piece.run].bold);
        }
        piece.x = x;
        x += piece.width;
      }
      line.width = x;
    }
    return std::move(lines_);
  }

 private:
  bool Wraps() const { return wrapWidth_ > 0; }
  int Measure(Segment segment) const { return measure_(segment.text, runs_[segment.run].bold); }
  int Width(const std::vector<Segment>& segments) const {
    int width = 0;
    for (const Segment& segment : segments) {
      width += Measure(segment);
    }
    return width;
  }

  int LineWidth() const {
    int width = 0;
    for (const PlacedPiece& piece : lines_.back().pieces) {
      width += piece.width;
    }
    return width;
  }

  // Adds to the last piece when it has the same run, measuring the joined text (kerning). Lines
  // that do not wrap need no width before the end: their pieces are measured once, in Finish.
  void Append(Segment segment) {
    if (segment.text.empty()) {
      return;
    }
    std::vector<PlacedPiece>& pieces = lines_.back().pieces;
    if (!pieces.empty() && pieces.back().run == segment.run) {
      pieces.back().text += segment.text;
      if (Wraps()) {
        pieces.back().width = measure_(pieces.back().text, runs_[segment.run].bold);
      }
      return;
    }
    pieces.push_back({std::string(segment.text), segment.run, 0, Wraps() ? Measure(segment) : 0});
  }

  const std::vector<engine::TextRun>& runs_;
  int wrapWidth_;
  const MeasureText& measure_;
  // Starts with one empty line, so back() is valid from the first call.
  std::vector<LaidOutLine> lines_ = std::vector<LaidOutLine>(1);
  std::vector<Segment> pendingSpaces_;
  bool hasWord_ = false;
  bool lineCameFromWrap_ = false;
};

bool IsSpace(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

// Returns 0 only for empty text, and never more than text.size(), so callers stepping by it
// advance and stay in bounds. The bytes C3 A9 give 2; C3 alone, or C3 followed by a plain letter,
// gives 1.
std::size_t Utf8SequenceLength(std::string_view text) {
  if (text.empty()) {
    return 0;
  }
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 1;
  if (lead >= 0xF0 && lead < 0xF8) {
    length = 4;
  } else if (lead >= 0xE0) {
    length = lead < 0xF0 ? 3 : 1;
  } else if (lead >= 0xC0) {
    length = 2;
  }
  if (length > text.size()) {
    return 1;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      return 1;
    }
  }
  return length;
}

std::vector<LaidOutLine> LayOutText(const std::vector<engine::TextRun>& runs, int wrapWidth,
                                    const MeasureText& measure) {
  bool anyText = false;
  for (const engine::TextRun& run : runs) {
    anyText = anyText || !run.text.empty();
  }
  if (!anyText) {
    return {};
  }
  LineBuilder builder(runs, wrapWidth, measure);
  // A word may run over several runs ("<b>Gob</b>lin"): it is gathered whole before placing.
  std::vector<Segment> word;
  auto flushWord = [&] {
    if (!word.empty()) {
      builder.AddWord(word);
      word.clear();
    }
  };
  for (std::size_t index = 0; index < runs.size(); ++index) {
    const std::string_view text = runs[index].text;
    std::size_t start = 0;
    while (start < text.size()) {
      const char first = text[start];
      std::size_t end = start + 1;
      if (first == '\n') {
        flushWord();
        builder.BreakLine(false);
      } else if (IsSpace(first)) {
        while (end < text.size() && IsSpace(text[end])) {
          ++end;
        }
        // The word goes in first: AddWord would otherwise place this space in front of it.
        flushWord();
        builder.AddSpace({text.substr(start, end - start), index});
      } else {
        while (end < text.size() && text[end] != '\n' && !IsSpace(text[end])) {
          ++end;
        }
        word.push_back({text.substr(start, end - start), index});
      }
      start = end;
    }
  }
  // The last word has no separator after it to flush it. Spaces at the very end stay pending and
  // are never placed.
  flushWord();
  return builder.Finish();
}

}  // namespace torchward::sdl
