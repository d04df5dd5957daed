#pragma once

#include <memory>
#include <string>

#include "engine/math.h"
#include "platform/sdl/sdl_handles.h"

namespace torchward::sdl {

// The game's window and its renderer: portrait, resizable, high-DPI aware, titled
// "Torchward". The renderer is hardware accelerated with vsync when the machine has it and
// software otherwise. Under a virtual X server "accelerated" is usually Mesa's OpenGL drawing
// on the CPU's threads. Requires SdlLibrary.
class Window {
 public:
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;

  // None (and an error in the log) when no window can be opened.
  static std::unique_ptr<Window> Open();

  SDL_Window* Get() const { return window_.get(); }
  SDL_Renderer* Renderer() const { return renderer_.get(); }
  // The size in points, which mouse events use.
  engine::Vec2 WindowSize() const;
  // The size in pixels, which the camera and touches use.
  engine::Vec2 DrawableSize() const;
  bool VsyncOn() const { return vsync_; }
  void Present() { SDL_RenderPresent(renderer_.get()); }

 private:
  Window(WindowHandle window, RendererHandle renderer, bool vsync);

  WindowHandle window_;
  RendererHandle renderer_;
  bool vsync_;
};

}  // namespace torchward::sdl
