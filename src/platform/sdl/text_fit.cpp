#include "platform/sdl/text_fit.h"

#include <algorithm>

namespace torchward::sdl {
namespace {

FittedText LayOutAt(const std::vector<engine::TextRun>& runs, const FitRequest& request,
                    const FontMetrics& metrics, int pixelSize) {
  const MeasureText measure = [&](std::string_view text, bool bold) {
    return metrics.width(text, bold, pixelSize);
  };
  FittedText fitted;
  fitted.pixelSize = pixelSize;
  fitted.lineSkip = std::max(1, metrics.lineSkip(pixelSize));
  fitted.lines = LayOutText(runs, request.wrap ? std::max(0, request.boxWidth) : 0, measure);
  fitted.fits = (request.boxWidth <= 0 || fitted.Width() <= request.boxWidth) &&
                (request.boxHeight <= 0 || fitted.Height() <= request.boxHeight);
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
  const int largest = std::max(1, request.pixelSize);
  const int smallest = std::clamp(request.minPixelSize, 1, largest);
  FittedText fitted = LayOutAt(runs, request, metrics, largest);
  for (int size = largest - 1; !fitted.fits && size >= smallest; --size) {
    fitted = LayOutAt(runs, request, metrics, size);
  }
  return fitted;
}

}  // namespace torchward::sdl
