#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/color.h"

namespace torchward::engine {

// A stretch of text drawn with one style.
struct TextRun {
  std::string text;
  Color color;
  bool bold = false;
  bool underline = false;

  bool operator==(const TextRun&) const = default;
};

// Splits a label's text at its rich-text tags: <color=NAME> or <color=#RRGGBB[AA]> ...
// </color>, <b> ... </b>, <u> ... </u>. Tags nest; a closing tag without an opening one is
// ignored (dropped); a tag it does not understand stays as plain text. Adjacent runs of one
// style are merged.
std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor);

// The text with the understood tags removed.
std::string StripRichText(std::string_view text);

}  // namespace torchward::engine
