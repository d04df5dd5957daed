#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

#include "platform/sdl/lru_cache.h"
#include "platform/sdl/text_fit.h"

namespace torchward::sdl {

// Widths and line skips already measured, by text, face and size. Fitting a label tries several
// sizes and lays each out measuring words and pieces more than once, and labels share words;
// SDL_ttf measures every time anew, after a size change with its glyph cache emptied.
class MeasureMemo {
 public:
  static constexpr std::size_t kWidths = 1u << 14;

  // Metrics that ask `measured` once per question and then answer from the memo. They keep a
  // copy of `measured` and refer to this memo: valid while it lives. The memo's answers are
  // only right for one font set.
  FontMetrics Remembering(FontMetrics measured);

  std::size_t RememberedWidths() const { return widths_.Size(); }

 private:
  LruCache<std::string, int> widths_{kWidths};
  std::unordered_map<int, int> lineSkips_;
};

}  // namespace torchward::sdl
