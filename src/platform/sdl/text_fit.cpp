#include "platform/sdl/text_fit.h"

#include <algorithm>

namespace torchward::sdl {
namespace {

FittedText LayOutAt(const std::vector<engine::TextRun>& runs, const FitRequest& request,
                    const FontMetrics& metrics, int pixelSize, bool wrap) {
  const MeasureText measure = [&](std::string_view text, bool bold) {
    return metrics.width(text, bold, pixelSize);
  };
  FittedText fitted;
  fitted.pixelSize = pixelSize;
  fitted.lineSkip = std::max(1, metrics.lineSkip(pixelSize));
  fitted.lines = LayOutText(runs, wrap ? std::max(0, request.boxWidth) : 0, measure);
  fitted.fits = (request.boxWidth <= 0 || fitted.Width() <= request.boxWidth) &&
                (request.boxHeight <= 0 || fitted.Height() <= request.boxHeight);
  return fitted;
}

// The largest size from the request's down to its minimum that fits; else the minimum's. A
// smaller font is never wider, so the sizes are halved over rather than walked: each size
// tried may open a font.
FittedText LargestFitting(const std::vector<engine::TextRun>& runs, const FitRequest& request,
                          const FontMetrics& metrics, bool wrap) {
  const int largest = std::max(1, request.pixelSize);
  const int smallest = std::clamp(request.minPixelSize, 1, largest);
  FittedText fitted = LayOutAt(runs, request, metrics, largest, wrap);
  if (fitted.fits || smallest == largest) {
    return fitted;
  }
  fitted = LayOutAt(runs, request, metrics, smallest, wrap);
  if (!fitted.fits) {
    return fitted;
  }
  // `fitted` is the layout at `low`, which fits; `high` does not.
  int low = smallest;
  int high = largest;
  while (high - low > 1) {
    const int middle = low + (high - low) / 2;
    FittedText trial = LayOutAt(runs, request, metrics, middle, wrap);
    if (trial.fits) {
      low = middle;
      fitted = std::move(trial);
    } else {
      high = middle;
    }
  }
  return fitted;
}

}  // namespace

int FittedText::Width() const {
  int width = 0;
  for (const LaidOutLine& line : lines) {
    width = std::max(width, line.width);
  }
  return width;
}

int FittedText::Height() const {
  if (lines.empty()) {
    return 0;
  }
  return lineSkip * (static_cast<int>(lines.size()) - 1) + pixelSize;
}

FittedText FitText(const std::vector<engine::TextRun>& runs, const FitRequest& request,
                   const FontMetrics& metrics) {
  if (!request.wrap) {
    return LargestFitting(runs, request, metrics, false);
  }
  const int size = std::max(1, request.pixelSize);
  const bool roomForTwoLines =
      request.boxHeight <= 0 || size + std::max(1, metrics.lineSkip(size)) <= request.boxHeight;
  if (!roomForTwoLines) {
    FittedText oneLine = LargestFitting(runs, request, metrics, false);
    if (oneLine.fits) {
      return oneLine;
    }
  }
  return LargestFitting(runs, request, metrics, true);
}

}  // namespace torchward::sdl
