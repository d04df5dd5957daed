/*
 * Gives each SDL type its own overload of one deleter, so a handle frees its object with the
 * matching call. An empty handle calls nothing.
 */
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <memory>

namespace torchward::sdl {

// Owning pointers for the SDL objects the back end keeps, so nothing is freed by hand.
struct SdlDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
  // Destroying a renderer also destroys its textures, so texture handles must go first.
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
  // Fonts must be closed before TTF_Quit, so their handles may not outlive SDL_ttf.
  void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
  void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};

using WindowHandle = std::unique_ptr<SDL_Window, SdlDeleter>;
using RendererHandle = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using TextureHandle = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, SdlDeleter>;
using FontHandle = std::unique_ptr<TTF_Font, SdlDeleter>;
using MusicHandle = std::unique_ptr<Mix_Music, SdlDeleter>;

}  // namespace torchward::sdl
