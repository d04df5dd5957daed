/*
 * Opens each font file at its first request and hands out that same face afterwards, resized in
 * place. Faces and failures are both kept by file path, so two styles naming one file share one
 * face.
 */
#include "platform/sdl/font_set.h"

#include <algorithm>

#include "engine/log.h"

namespace torchward::sdl {

TTF_Font* FontSet::Get(bool bold, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 1024);
  const std::filesystem::path& file = bold ? files_.bold : files_.regular;
  const std::string key = file.string();
  if (auto open = faces_.find(key); open != faces_.end()) {
    Face& face = open->second;
    // The new size is recorded only when SDL_ttf accepts it, so a failed change is tried again.
    if (face.pixelSize != pixelSize && TTF_SetFontSize(face.font.get(), pixelSize) == 0) {
      face.pixelSize = pixelSize;
    }
    return face.font.get();
  }
  if (file.empty() || failed_.contains(key)) {
    return nullptr;
  }
  FontHandle font(TTF_OpenFont(file.c_str(), pixelSize));
  if (!font) {
    failed_.insert(key);
    engine::Log::Warning("Cannot open the font " + key + ": " + TTF_GetError());
    return nullptr;
  }
  TTF_SetFontHinting(font.get(), TTF_HINTING_NORMAL);
  return faces_.emplace(key, Face{std::move(font), pixelSize}).first->second.font.get();
}

}  // namespace torchward::sdl
