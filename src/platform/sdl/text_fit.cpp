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

// The largest size from the request's down to its minimum that fits; else the minimum's.
FittedText LargestFitting(const std::vector<engine::TextRun>& runs, const FitRequest& request,
                          const FontMetrics& metrics, bool wrap) {
  const int largest = std::max(1, request.pixelSize);
  const int smallest = std::clamp(request.minPixelSize, 1, largest);
  FittedText fitted = LayOutAt(runs, request, metrics, largest, wrap);
  for (int size = largest - 1; !fitted.fits && size >= smallest; --size) {
    fitted = LayOutAt(runs, request, metrics, size, wrap);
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
  FittedText fitted = LargestFitting(runs, request, metrics, false);
  if (!fitted.fits && request.wrap) {
    fitted = LargestFitting(runs, request, metrics, true);
  }
  return fitted;
}

}  // namespace torchward::sdl
