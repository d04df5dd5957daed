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

// The largest size from pixelSize down to minPixelSize whose layout fits the box: wrapped at
// words (when wrap is set) to the box's width, the lines' height inside its height. So a
// title in a box one line high shrinks rather than wraps, and a paragraph in a tall box wraps
// at its full size. When no size fits, the smallest size's layout, marked not fitting. Pure, so it
// is tested with a made-up font.
FittedText FitText(const std::vector<engine::TextRun>& runs, const FitRequest& request,
                   const FontMetrics& metrics);

}  // namespace torchward::sdl
