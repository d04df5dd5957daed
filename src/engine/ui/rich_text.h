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
//
// Tag names are read without regard to case; colour names are those Color::Parse knows. A
// closing tag closes the innermost open tag of its own kind, even when another kind was opened
// after it ("<b><u>x</b>y" leaves "y" underlined). A tag with a value it cannot read, stray
// spaces or a '<' with no '>' stays as plain text; tags left open run to the end. No run is
// empty. Only '<' and '>' are looked at, so UTF-8 text passes through whole.
std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor);

// The text with the understood tags removed: the joined text of ParseRichText's runs.
std::string StripRichText(std::string_view text);

}  // namespace torchward::engine
