#pragma once

#include "engine/camera.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "platform/sdl/font_set.h"
#include "platform/sdl/node_quad.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sprite_cache.h"
#include "platform/sdl/text_renderer.h"

namespace torchward::sdl {

// Draws a scene with an SDL renderer: the letterbox bars, then every active node in the
// scene's drawing order, its Image (sprite, or a panel of its colour) under its Label. A
// node's opacity is its colour's alpha times the opacity of the canvas groups above it. The
// windowed game draws through it every frame; tests draw into a software renderer.
class SceneRenderer {
 public:
  static constexpr SDL_Color kLetterboxColor{8, 7, 12, 255};
  static constexpr SDL_Color kPlaceholderColor{255, 0, 255, 255};

  SceneRenderer(SDL_Renderer* renderer, FontFiles fonts);

  void Draw(const engine::Scene& scene, const engine::Camera& camera,
            const engine::Resources& resources);
  // Forgets every texture, as after the device lost them.
  void DropTextures();

  TextRenderer& Text() { return text_; }

 private:
  void DrawImage(const engine::Image& image, const engine::Node& node, const NodeQuad& quad,
                 float opacity, const engine::Resources& resources);
  void DrawLabel(const engine::Label& label, const engine::Node& node, const NodeQuad& quad,
                 float opacity, float pixelsPerUnit);
  void Fill(const SDL_FRect& rect, const NodeQuad& quad, SDL_Color color, float opacity);
  void Blit(SDL_Texture* texture, const SDL_FRect& rect, const NodeQuad& quad, SDL_Color color,
            float opacity);

  SDL_Renderer* renderer_;
  TextureHandle white_;
  FontSet fonts_;
  SpriteCache sprites_;
  TextRenderer text_;
};

}  // namespace torchward::sdl
