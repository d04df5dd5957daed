/*
 * Looks up a finished texture by a key made from the request and, on a miss, fits the text, draws
 * it piece by piece onto a software surface and uploads that as a texture. Render is the way in:
 * it calls CacheKey, then Build only when the cache has no entry. The cache keeps the texture;
 * callers get a bare pointer and the size.
 */
#include "platform/sdl/text_renderer.h"

#include <algorithm>

#include "engine/log.h"
#include "platform/sdl/label_text.h"
#include "platform/sdl/sdl_color.h"
#include "platform/sdl/text_fit.h"

namespace torchward::sdl {
std::string TextRenderer::CacheKey(const TextRequest& request) {
  std::string key = std::to_string(request.pixelSize) + '/' + std::to_string(request.minPixelSize) +
                    '/' + std::to_string(request.boxWidth) + 'x' +
                    std::to_string(request.boxHeight) + (request.wrap ? "w/" : "/") +
                    std::to_string(static_cast<int>(request.alignment));
  for (const engine::TextRun& run : request.runs) {
    const SDL_Color color = ToSdlColor(run.color);
    key += '\x1f';
    key += static_cast<char>(color.r);
    key += static_cast<char>(color.g);
    key += static_cast<char>(color.b);
    key += static_cast<char>(color.a);
    key += static_cast<char>((run.bold ? 1 : 0) | (run.underline ? 2 : 0));
    // The length prefix keeps keys unambiguous: "ab" is written as "2:ab", so separator or digit
    // characters inside a text cannot pass for the start of another run.
    key += std::to_string(run.text.size()) + ':';
    key += run.text;
  }
  return key;
}

std::optional<RenderedText> TextRenderer::Render(const TextRequest& request) {
  const std::string key = CacheKey(request);
  Entry* entry = cache_.Find(key);
  if (entry == nullptr) {
    std::optional<Entry> built = Build(request);
    // A failure is not cached, so the same request is built afresh on the next call.
    if (!built) {
      return std::nullopt;
    }
    // The cost is four bytes per pixel: a 200 by 50 texture counts as 40000.
    const std::size_t bytes = static_cast<std::size_t>(built->width) * built->height * 4;
    entry = &cache_.Put(key, std::move(*built), bytes);
  }
  return RenderedText{entry->texture.get(), entry->width, entry->height};
}

std::optional<TextRenderer::Entry> TextRenderer::Build(const TextRequest& request) {
  const FittedText fitted = FitText(request.runs, FitRequestOf(request), metrics_);
  const std::vector<LaidOutLine>& lines = fitted.lines;
  TTF_Font* regular = fonts_.Get(false, fitted.pixelSize);
  if (regular == nullptr || lines.empty()) {
    return std::nullopt;
  }
  TTF_Font* bold = fonts_.Get(true, fitted.pixelSize);
  // Without a bold face, bold runs are drawn in the regular one.
  auto fontFor = [&](bool isBold) { return isBold && bold ? bold : regular; };
  int width = std::max(1, fitted.Width());
  const int lineHeight = fitted.lineSkip;
  // Past this a texture may not be creatable at all; the text is cut instead.
  constexpr int kLargestSide = 4096;
  width = std::min(width, kLargestSide);
  // The line count is capped before the multiplication to keep the product from overflowing, then
  // the height itself is capped: 5000 lines of 40 pixels become 4096 * 40 = 163840, cut to 4096.
  const int height =
      std::min(lineHeight * static_cast<int>(std::min<std::size_t>(lines.size(), kLargestSide)),
               kLargestSide);
  SurfaceHandle canvas(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!canvas) {
    engine::Log::Warning(std::string("Cannot make a text surface: ") + SDL_GetError());
    return std::nullopt;
  }
  SDL_FillRect(canvas.get(), nullptr, 0);
  const int ascent = TTF_FontAscent(regular);
  // A fourteenth of the fitted size, at least one pixel: 28 gives 2, and 12 would give 0 but is
  // raised to 1.
  const int rule = std::max(1, fitted.pixelSize / 14);
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const LaidOutLine& line = lines[index];
    int left = 0;
    if (request.alignment == engine::TextAlignment::kCenter) {
      // Negative when the line is wider than the capped texture: a 5000 pixel line in 4096 starts
      // at -452, and the blit clips both ends evenly.
      left = (width - line.width) / 2;
    } else if (request.alignment == engine::TextAlignment::kRight) {
      left = width - line.width;
    }
    const int top = static_cast<int>(index) * lineHeight;
    if (top >= height) {
      break;
    }
    for (const PlacedPiece& piece : line.pieces) {
      const engine::TextRun& run = request.runs[piece.run];
      const SDL_Color color = ToSdlColor(run.color);
      SurfaceHandle glyphs(TTF_RenderUTF8_Blended(fontFor(run.bold), piece.text.c_str(), color));
      if (glyphs) {
        // Pieces sit side by side, so copying (not blending) keeps the glyphs' own alpha.
        SDL_SetSurfaceBlendMode(glyphs.get(), SDL_BLENDMODE_NONE);
        SDL_Rect at{left + piece.x, top, glyphs->w, glyphs->h};
        SDL_BlitSurface(glyphs.get(), nullptr, canvas.get(), &at);
      }
      // Drawn from the measured width, so the rule appears even if the glyphs could not be
      // rendered.
      if (run.underline) {
        SDL_Rect underline{left + piece.x, top + ascent + rule, piece.width, rule};
        SDL_FillRect(canvas.get(), &underline,
                     SDL_MapRGBA(canvas->format, color.r, color.g, color.b, color.a));
      }
    }
  }
  TextureHandle texture(SDL_CreateTextureFromSurface(renderer_, canvas.get()));
  if (!texture) {
    engine::Log::Warning(std::string("Cannot make a text texture: ") + SDL_GetError());
    return std::nullopt;
  }
  // Blending lets the scene show through the transparent pixels around the glyphs.
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  // Text is drawn scaled and turned with its node: smooth, not blocky.
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  return Entry{std::move(texture), width, height};
}

}  // namespace torchward::sdl
