/*
 * Turns a label's settings from node units into a text request in pixels, cuts that down to what
 * fitting needs, and places text within its node.
 */
#include "platform/sdl/label_text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rich_text.h"

namespace torchward::sdl {

TextRequest LabelTextRequest(const engine::Label& label, engine::Vec2 nodeSize,
                             float pixelsPerUnit) {
  const engine::Color base = label.GetColor();
  TextRequest request;
  if (label.RichText()) {
    // The runs start from the label's colour made opaque; its own alpha is not carried in the
    // request.
    request.runs = engine::ParseRichText(label.Text(), base.WithAlpha(1));
  } else {
    request.runs.push_back({label.Text(), base.WithAlpha(1), false, false});
  }
  if (label.Bold()) {
    // A bold label makes every run bold, whatever its markup said.
    for (engine::TextRun& run : request.runs) {
      run.bold = true;
    }
  }
  auto pixels = [pixelsPerUnit](float units) {
    return static_cast<int>(std::lround(units * pixelsPerUnit));
  };
  // A small scale can round a size to 0, so at least one pixel is kept: 20 units at 0.01 become 1.
  request.pixelSize = std::max(1, pixels(static_cast<float>(label.FontSize())));
  request.minPixelSize = std::max(1, pixels(static_cast<float>(label.MinFontSize())));
  // Rounded down, so text that fits the box in pixels fits it in units too.
  request.boxWidth = std::max(0, static_cast<int>(nodeSize.x * pixelsPerUnit));
  request.boxHeight = std::max(0, static_cast<int>(nodeSize.y * pixelsPerUnit));
  request.wrap = label.Wrap();
  request.alignment = label.Alignment();
  return request;
}

FitRequest FitRequestOf(const TextRequest& request) {
  return {request.pixelSize, request.minPixelSize, request.boxWidth, request.boxHeight,
          request.wrap};
}

float AlignedTextOffset(engine::TextAlignment alignment, float textWidth, float nodeWidth) {
  if (alignment == engine::TextAlignment::kLeft) {
    // Text 60 wide in a node 100 wide gives -20, which puts its left edge at -50, the node's own.
    return (textWidth - nodeWidth) / 2;
  }
  if (alignment == engine::TextAlignment::kRight) {
    return (nodeWidth - textWidth) / 2;
  }
  return 0;
}

}  // namespace torchward::sdl
