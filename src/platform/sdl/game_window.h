#pragma once

#include <memory>

#include "engine/runtime.h"
#include "platform/sdl/event_translator.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/window.h"

namespace torchward::sdl {

// The window the game is drawn in, with what each frame needs around it: SDL's events fed
// into the runtime's input, the active scene drawn, the picture presented. WindowedGame's loop
// runs on it, and the window frame benchmark times the same frames. Text input is on while it
// lives. Requires SdlLibrary.
class GameWindow {
 public:
  // What the waiting events asked of the loop, beyond the runtime's input.
  struct Requests {
    bool quit = false;
    bool screenshot = false;
  };

  // None (and an error in the log) when no window can be opened. The runtime's camera takes
  // the window's size, and follows it.
  static std::unique_ptr<GameWindow> Open(engine::Runtime& runtime);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  Requests Poll();
  // Draws the runtime's active scene, if there is one.
  void Draw();
  void Present() { window_->Present(); }
  SDL_Renderer* Renderer() const { return window_->Renderer(); }

 private:
  GameWindow(engine::Runtime& runtime, std::unique_ptr<Window> window);
  void FitScreen();

  engine::Runtime& runtime_;
  std::unique_ptr<Window> window_;
  SceneRenderer renderer_;
  EventTranslator events_;
};

}  // namespace torchward::sdl
