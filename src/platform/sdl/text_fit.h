#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/ui/rich_text.h"
#include "platform/sdl/text_layout.h"

namespace torchward::sdl {

// What the fitting needs of a font at any pixel size.
struct FontMetrics {
  std::function<int(std::string_view text, bool bold, int pixelSize)> width;
  // The distance from one line's top to the next one's.
  std::function<int(int pixelSize)> lineSkip;
};

// The box a label's text has to fit in, in pixels; a side of 0 or less does not limit.
struct FitRequest {
  int pixelSize = 28;
  int minPixelSize = 28;
  int boxWidth = 0;
  int boxHeight = 0;
  bool wrap = true;
};

struct FittedText {
  int pixelSize = 0;
  int lineSkip = 0;
  std::vector<LaidOutLine> lines;
  bool fits = true;  // false: even the smallest size sticks out of the box

  int Width() const;
  // The lines' height: the line skip between lines, the last one as tall as the font.
  int Height() const;
};

// Fits text to the box at the largest size from pixelSize down to minPixelSize that fits. A box
// one line high at full size holds a caption: it shrinks on its own lines (broken at '\n'
// only) down to the minimum, and only then wraps at words. A taller box holds a paragraph: it
// wraps at words to the box's width at the largest size whose lines fit the height, so it is
// never shrunk onto one tiny line. When nothing fits, the smallest size's layout, marked not
// fitting. Pure, so it is tested with a made-up font.
FittedText FitText(const std::vector<engine::TextRun>& runs, const FitRequest& request,
                   const FontMetrics& metrics);

}  // namespace torchward::sdl
