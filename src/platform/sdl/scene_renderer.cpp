/*
 * Paints one frame per call to Draw: bars, board, then the nodes, each one covering what was drawn
 * before it. DrawImage and DrawLabel turn a component into a rectangle, a colour and an opacity,
 * and what they draw reaches SDL through Blit; a flat panel is the one white pixel of white_,
 * stretched and tinted. Colour and alpha settings stay on a texture between draws, so Blit sets
 * them anew before each copy. The clip rectangle is renderer state too, and Draw lifts it again at
 * the end.
 */
#include "platform/sdl/scene_renderer.h"

#include <cmath>
#include <vector>

#include "engine/node.h"
#include "engine/ui/canvas_group.h"
#include "platform/sdl/label_text.h"
#include "platform/sdl/sdl_color.h"

namespace torchward::sdl {
namespace {

// Rounds to the nearest byte: 0.5 gives 127.5, so 128, and 0.001 gives 0.255, so 0. Clamping first
// keeps the value within a byte.
Uint8 AlphaByte(float alpha) {
  return static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255));
}

// The largest rectangle of the picture's proportions inside the node's rectangle.
engine::Vec2 FitInside(engine::Vec2 box, int width, int height) {
  // A picture or box without area has no proportions to keep, and dividing by its sides must be
  // avoided.
  if (width <= 0 || height <= 0 || box.x <= 0 || box.y <= 0) {
    return box;
  }
  // The tighter side decides: a 32x32 picture in a 100x50 box scales by min(3.125, 1.5625) and
  // comes out 50x50.
  const float scale =
      std::min(box.x / static_cast<float>(width), box.y / static_cast<float>(height));
  return {static_cast<float>(width) * scale, static_cast<float>(height) * scale};
}

}  // namespace

// The renderer is borrowed and must outlive this object, whose textures belong to it. text_ is
// built from fonts_, so fonts_ has to stay declared before it.
SceneRenderer::SceneRenderer(SDL_Renderer* renderer, FontFiles fonts)
    : renderer_(renderer),
      white_(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1)),
      fonts_(std::move(fonts)),
      sprites_(renderer),
      text_(renderer, fonts_) {
  if (white_) {
    const Uint32 pixel = 0xFFFFFFFF;
    SDL_UpdateTexture(white_.get(), nullptr, &pixel, sizeof pixel);
    // Without blending, the alpha set in Blit would not let what lies beneath a panel show
    // through.
    SDL_SetTextureBlendMode(white_.get(), SDL_BLENDMODE_BLEND);
  }
}

void SceneRenderer::DropTextures() {
  sprites_.Clear();
  text_.Clear();
}

void SceneRenderer::Draw(const engine::Scene& scene, const engine::Camera& camera,
                         const engine::Resources& resources) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  // The clear covers the whole target; the bars are what the board leaves uncovered.
  SDL_SetRenderDrawColor(renderer_, kLetterboxColor.r, kLetterboxColor.g, kLetterboxColor.b, 255);
  SDL_RenderClear(renderer_);

  const float pixelsPerUnit = camera.Scale();
  const engine::Vec2 offset = camera.Offset();
  const engine::Vec2 design = camera.DesignSize() * pixelsPerUnit;
  // Rounded once to whole pixels and used for both the backdrop and the clip, so their edges
  // agree.
  const SDL_Rect board{
      static_cast<int>(std::lround(offset.x)), static_cast<int>(std::lround(offset.y)),
      static_cast<int>(std::lround(design.x)), static_cast<int>(std::lround(design.y))};
  if (white_) {
    // Drawn as every other quad is: a software GL driver compiles each kind of drawing the first
    // time it is used, and a solid fill would be one more kind before the first frame.
    const SDL_FRect area{static_cast<float>(board.x), static_cast<float>(board.y),
                         static_cast<float>(board.w), static_cast<float>(board.h)};
    Blit(white_.get(), area, NodeQuad{{}, 0, {1, 1}}, {0, 0, 0, 255}, 1);
  } else {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderFillRect(renderer_, &board);
  }
  // Nothing spills over the bars.
  SDL_RenderSetClipRect(renderer_, &board);

  for (const engine::Node* node : scene.DrawOrder()) {
    const float groupAlpha = engine::CanvasGroup::EffectiveAlpha(*node);
    if (groupAlpha <= 0) {
      continue;
    }
    const NodeQuad quad = ComputeNodeQuad(*node, camera);
    if (!quad.Visible()) {
      continue;
    }
    if (const auto* image = node->GetComponent<engine::Image>();
        image != nullptr && image->IsActiveAndEnabled()) {
      DrawImage(*image, *node, quad, groupAlpha, resources);
    }
    if (const auto* label = node->GetComponent<engine::Label>();
        label != nullptr && label->IsActiveAndEnabled()) {
      DrawLabel(*label, *node, quad, groupAlpha, pixelsPerUnit);
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SceneRenderer::DrawImage(const engine::Image& image, const engine::Node& node,
                              const NodeQuad& quad, float opacity,
                              const engine::Resources& resources) {
  const SDL_Color color = ToSdlColor(image.GetColor());
  // Blit reads only red, green and blue from the colour, so its alpha has to travel in the
  // opacity: a group at 0.5 and a colour at 0.5 give 0.25, byte 64.
  opacity *= image.GetColor().a;
  if (image.Sprite().empty()) {
    Fill(quad.RectOf({}, node.Size()), quad, color, opacity);
    return;
  }
  const std::optional<SpriteTexture> sprite = sprites_.Get(resources, image.Sprite());
  if (!sprite) {
    Fill(quad.RectOf({}, node.Size()), quad, kPlaceholderColor, opacity);
    return;
  }
  const engine::Vec2 size =
      image.PreserveAspect() ? FitInside(node.Size(), sprite->width, sprite->height) : node.Size();
  const SDL_FRect rect = quad.RectOf({}, size);
  // Pixel art stays crisp when enlarged and smooth when shrunk.
  const bool enlarged =
      rect.w >= static_cast<float>(sprite->width) && rect.h >= static_cast<float>(sprite->height);
  // Set at each draw, since nodes of different sizes can share a cached texture. A 16x16 sprite
  // drawn at 48x48 uses nearest; at 48x8 one side shrinks, so it uses linear.
  SDL_SetTextureScaleMode(sprite->texture, enlarged ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  Blit(sprite->texture, rect, quad, color, opacity);
}

void SceneRenderer::DrawLabel(const engine::Label& label, const engine::Node& node,
                              const NodeQuad& quad, float opacity, float pixelsPerUnit) {
  if (label.Text().empty() || pixelsPerUnit <= 0) {
    return;
  }
  opacity *= label.GetColor().a;
  const std::optional<RenderedText> text =
      text_.Render(LabelTextRequest(label, node.Size(), pixelsPerUnit));
  if (!text) {
    return;
  }
  // The texture is measured in screen pixels, the node in design units: 120 pixels at 2 pixels per
  // unit are 60 units. The check above keeps this division from meeting zero.
  const engine::Vec2 size{static_cast<float>(text->width) / pixelsPerUnit,
                          static_cast<float>(text->height) / pixelsPerUnit};
  const float offsetX = AlignedTextOffset(label.Alignment(), size.x, node.Size().x);
  // White leaves the colours of the rendered text as they are; only the opacity is applied.
  Blit(text->texture, quad.RectOf({offsetX, 0}, size), quad, {255, 255, 255, 255}, opacity);
}

void SceneRenderer::Fill(const SDL_FRect& rect, const NodeQuad& quad, SDL_Color color,
                         float opacity) {
  // Tinting white by a colour yields that colour. If the pixel could not be created, panels and
  // placeholders are left out.
  if (white_) {
    Blit(white_.get(), rect, quad, color, opacity);
  }
}

void SceneRenderer::Blit(SDL_Texture* texture, const SDL_FRect& rect, const NodeQuad& quad,
                         SDL_Color color, float opacity) {
  const Uint8 alpha = AlphaByte(opacity);
  if (alpha == 0 || rect.w <= 0 || rect.h <= 0) {
    return;
  }
  SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture, alpha);
  // The null source takes the whole texture, and the null centre turns it about the middle of the
  // rectangle.
  SDL_RenderCopyExF(renderer_, texture, nullptr, &rect, quad.angle, nullptr, quad.Flip());
}

}  // namespace torchward::sdl
