/*
 * Builds the measuring functions over a FontSet they hold by reference, so the set must outlive
 * them.
 */
#include "platform/sdl/font_metrics.h"

#include <string>

namespace torchward::sdl {

FontMetrics TrueTypeMetrics(FontSet& fonts) {
  FontMetrics metrics;
  metrics.width = [&fonts](std::string_view text, bool bold, int pixelSize) {
    TTF_Font* font = bold ? fonts.Get(true, pixelSize) : nullptr;
    if (font == nullptr) {
      font = fonts.Get(false, pixelSize);
    }
    int width = 0;
    if (font != nullptr) {
      // SDL_ttf reads up to a terminating zero, which a string_view does not promise.
      const std::string copy(text);
      TTF_SizeUTF8(font, copy.c_str(), &width, nullptr);
    }
    return width;
  };
  metrics.lineSkip = [&fonts](int pixelSize) {
    TTF_Font* font = fonts.Get(false, pixelSize);
    return font != nullptr ? TTF_FontLineSkip(font) : 1;
  };
  return metrics;
}

}  // namespace torchward::sdl
