/*
 * Wraps measuring functions in ones that look in the memo first and measure only on a miss. Widths
 * are bounded by the cache, while line skips, one for each size, are never dropped.
 */
#include "platform/sdl/measure_memo.h"

#include <utility>

namespace torchward::sdl {

FontMetrics MeasureMemo::Remembering(FontMetrics measured) {
  FontMetrics remembering;
  remembering.width = [this, width = std::move(measured.width)](std::string_view text, bool bold,
                                                                int pixelSize) {
    std::string key = std::to_string(pixelSize);
    // The letter also ends the size's digits: "3" at 12 is "12r3", apart from empty text at 123,
    // "123r".
    key += bold ? 'b' : 'r';
    key += text;
    if (const int* known = widths_.Find(key)) {
      return *known;
    }
    const int found = width(text, bold, pixelSize);
    widths_.Put(key, found);
    return found;
  };
  remembering.lineSkip = [this, lineSkip = std::move(measured.lineSkip)](int pixelSize) {
    if (const auto known = lineSkips_.find(pixelSize); known != lineSkips_.end()) {
      return known->second;
    }
    const int found = lineSkip(pixelSize);
    lineSkips_.emplace(pixelSize, found);
    return found;
  };
  return remembering;
}

}  // namespace torchward::sdl
