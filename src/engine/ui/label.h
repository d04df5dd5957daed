#pragma once

#include <algorithm>
#include <string>

#include "engine/color.h"
#include "engine/component.h"

namespace torchward::engine {

enum class TextAlignment { kLeft, kCenter, kRight };

// A text label drawn in the node's rectangle, with optional rich-text tags (see rich_text.h).
// Text too big for the rectangle is drawn smaller, down to the minimum font size, and wrapped
// between words when the label wraps.
class Label : public Component {
 public:
  Label() = default;
  // Alignment, wrapping, rich text and bold can't be given here and keep the member defaults
  // below, so a new label is centred, wrapped, not bold and has its tags read.
  explicit Label(std::string text, int fontSize = 28, Color color = Color::White())
      : text_(std::move(text)), fontSize_(fontSize), color_(color) {}

  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  int FontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size; }
  // Unless set, two thirds of the font size: still easy to read on a phone.
  int MinFontSize() const {
    return minFontSize_ > 0 ? std::min(minFontSize_, fontSize_) : std::max(1, fontSize_ * 2 / 3);
  }
  // The font size itself keeps the text from shrinking at all.
  void SetMinFontSize(int size) { minFontSize_ = size; }
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  TextAlignment Alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
  bool Wrap() const { return wrap_; }
  void SetWrap(bool wrap) { wrap_ = wrap; }
  bool RichText() const { return richText_; }
  void SetRichText(bool rich) { richText_ = rich; }
  bool Bold() const { return bold_; }
  void SetBold(bool bold) { bold_ = bold; }

 private:
  std::string text_;
  int fontSize_ = 28;
  int minFontSize_ = 0;
  Color color_ = Color::White();
  TextAlignment alignment_ = TextAlignment::kCenter;
  bool wrap_ = true;
  bool richText_ = true;
  bool bold_ = false;
};

}  // namespace torchward::engine
