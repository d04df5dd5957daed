#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/rich_text.h"

namespace torchward::sdl {

// Width in pixels of UTF-8 text in the regular or the bold face.
using MeasureText = std::function<int(std::string_view text, bool bold)>;

// A stretch of one run placed on a line, x from the line's left edge.
struct PlacedPiece {
  std::string text;
  std::size_t run = 0;  // index into the runs that were laid out
  int x = 0;
  int width = 0;
};

struct LaidOutLine {
  std::vector<PlacedPiece> pieces;
  int width = 0;
};

// Breaks rich-text runs into lines for a label: at '\n' always, and, when wrapWidth is above
// zero, between words so that no line is wider than wrapWidth. A word is never broken: one
// wider than a whole line gets a line of its own and is wider than wrapWidth. Spaces where a
// line wraps are dropped. Empty text gives no lines. Pure, so it is tested with a made-up font.
std::vector<LaidOutLine> LayOutText(const std::vector<engine::TextRun>& runs, int wrapWidth,
                                    const MeasureText& measure);

// The byte length of the UTF-8 sequence that starts text (1 for a stray byte).
std::size_t Utf8SequenceLength(std::string_view text);

}  // namespace torchward::sdl
