#pragma once

#include <string>
#include <unordered_set>

#include "platform/sdl/font_locator.h"
#include "platform/sdl/lru_cache.h"
#include "platform/sdl/sdl_handles.h"

namespace torchward::sdl {

// The opened fonts, one per face and pixel size, opened when first asked for. Requires
// TTF_Init. A font file that cannot be opened is warned about once and then gives no font.
class FontSet {
 public:
  explicit FontSet(FontFiles files) : files_(std::move(files)) {}

  // Null when the face cannot be opened.
  TTF_Font* Get(bool bold, int pixelSize);
  const FontFiles& Files() const { return files_; }

 private:
  static constexpr std::size_t kOpenFontsBound = 24;

  FontFiles files_;
  LruCache<int, FontHandle> fonts_{kOpenFontsBound};
  std::unordered_set<std::string> failed_;
};

}  // namespace torchward::sdl
