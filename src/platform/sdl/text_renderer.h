#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/label.h"
#include "engine/ui/rich_text.h"
#include "platform/sdl/font_metrics.h"
#include "platform/sdl/font_set.h"
#include "platform/sdl/lru_cache.h"
#include "platform/sdl/measure_memo.h"
#include "platform/sdl/sdl_handles.h"

namespace torchward::sdl {

// What a label asks to have drawn, in screen pixels.
struct TextRequest {
  std::vector<engine::TextRun> runs;
  int pixelSize = 28;
  int minPixelSize = 28;
  int boxWidth = 0;  // the label's rectangle; 0 does not limit
  int boxHeight = 0;
  bool wrap = true;  // between words to the box's width; else at '\n' only
  engine::TextAlignment alignment = engine::TextAlignment::kCenter;
};

// A texture of laid-out text; owned by the cache, valid until the next Render or Clear.
struct RenderedText {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};

// Turns rich-text runs into one texture per distinct request, fitted to the box (FitText): runs
// in their colours, bold runs in the bold face, underlined runs with a rule under them, lines
// aligned inside the texture.
// Textures are kept by content, style, sizes, alignment and box, and the least recently
// drawn are dropped once they pass kCacheBytes.
class TextRenderer {
 public:
  static constexpr std::size_t kCacheBytes = 48u << 20;

  TextRenderer(SDL_Renderer* renderer, FontSet& fonts)
      : renderer_(renderer),
        fonts_(fonts),
        metrics_(measures_.Remembering(TrueTypeMetrics(fonts))) {}

  // None when there is nothing to draw or no font.
  std::optional<RenderedText> Render(const TextRequest& request);
  // Drops every texture (the renderer lost them, or is going away).
  void Clear() { cache_.Clear(); }
  std::size_t CachedCount() const { return cache_.Size(); }

  // The cache key: every field of the request.
  static std::string CacheKey(const TextRequest& request);

 private:
  struct Entry {
    TextureHandle texture;
    int width = 0;
    int height = 0;
  };

  std::optional<Entry> Build(const TextRequest& request);

  SDL_Renderer* renderer_;
  FontSet& fonts_;
  LruCache<std::string, Entry> cache_{kCacheBytes};
  MeasureMemo measures_;
  FontMetrics metrics_;  // through measures_
};

}  // namespace torchward::sdl
