/*
 * Looks for an open font first, then for a remembered failure, and only then opens the file and
 * caches the handle.
 */
#include "platform/sdl/font_set.h"

#include <algorithm>

#include "engine/log.h"

namespace torchward::sdl {

TTF_Font* FontSet::Get(bool bold, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 1024);
  // Size and face share one integer without clashing: 18 regular is 36, 18 bold is 37.
  const int key = pixelSize * 2 + (bold ? 1 : 0);
  if (FontHandle* open = fonts_.Find(key)) {
    return open->get();
  }
  const std::filesystem::path& file = bold ? files_.bold : files_.regular;
  // Failures are remembered per file, not per size.
  if (file.empty() || failed_.contains(file.string())) {
    return nullptr;
  }
  FontHandle font(TTF_OpenFont(file.c_str(), pixelSize));
  if (!font) {
    failed_.insert(file.string());
    engine::Log::Warning("Cannot open the font " + file.string() + ": " + TTF_GetError());
    return nullptr;
  }
  TTF_SetFontHinting(font.get(), TTF_HINTING_NORMAL);
  // The cache keeps ownership, and a later Put may evict this font.
  return fonts_.Put(key, std::move(font)).get();
}

}  // namespace torchward::sdl
