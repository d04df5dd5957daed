/*
 * Creates the SDL window and the renderer tied to it, and reports their sizes. Open fits the start
 * size to the first display, tries an accelerated renderer, then a software one, and passes both
 * handles to the private constructor, so a Window object exists only when both were made.
 */
#include "platform/sdl/window.h"

#include <algorithm>

#include "engine/log.h"

namespace torchward::sdl {
namespace {

// The default size, made smaller (same proportions) when the screen cannot hold it.
SDL_Point StartSize() {
  SDL_Point size{Window::kDefaultWidth, Window::kDefaultHeight};
  SDL_Rect usable{};
  // When the bounds query fails or reports no height, the default size stands.
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.h < size.y) {
    // Taking 95% leaves room for the window's frame, which the size excludes. A usable height of
    // 900 gives 855 / 960 = 0.890625, so 480 by 855 after truncation.
    const float shrink = static_cast<float>(usable.h) * 0.95f / static_cast<float>(size.y);
    size = {static_cast<int>(static_cast<float>(size.x) * shrink),
            static_cast<int>(static_cast<float>(size.y) * shrink)};
  }
  return size;
}

}  // namespace

// renderer_ is declared after window_, so it is destroyed first, while its window still exists.
Window::Window(WindowHandle window, RendererHandle renderer, bool vsync)
    : window_(std::move(window)), renderer_(std::move(renderer)), vsync_(vsync) {}

std::unique_ptr<Window> Window::Open() {
  const SDL_Point size = StartSize();
  WindowHandle window(SDL_CreateWindow("Torchward", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       size.x, size.y,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window) {
    engine::Log::Error(std::string("Cannot open the window: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window.get(), kDefaultWidth / 4, kDefaultHeight / 4);
  RendererHandle renderer(
      SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  if (!renderer) {
    engine::Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() +
                         "); drawing in software");
    renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  if (!renderer) {
    engine::Log::Error(std::string("Cannot make a renderer: ") + SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer.get(), &info);
  // Read from the renderer that was made, not from the flags asked for; info starts zeroed, so a
  // failed query reports no vsync.
  const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  return std::unique_ptr<Window>(new Window(std::move(window), std::move(renderer), vsync));
}

engine::Vec2 Window::WindowSize() const {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_.get(), &width, &height);
  return {static_cast<float>(width), static_cast<float>(height)};
}

engine::Vec2 Window::DrawableSize() const {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
  return {static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace torchward::sdl
