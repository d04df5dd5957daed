/*
 * Joins the window, the event translator, the renderer and the runtime's camera. Opening creates
 * the window first and builds the rest on it; after that Poll takes in events and Draw paints the
 * active scene, leaving Present to show it. FitScreen keeps input and camera on one screen size.
 */
#include "platform/sdl/game_window.h"

#include "platform/sdl/font_locator.h"

namespace torchward::sdl {

std::unique_ptr<GameWindow> GameWindow::Open(engine::Runtime& runtime) {
  std::unique_ptr<Window> window = Window::Open();
  if (!window) {
    return nullptr;
  }
  return std::unique_ptr<GameWindow>(new GameWindow(runtime, std::move(window)));
}

// window_ is declared before renderer_, so it exists when its SDL_Renderer is asked for and is
// destroyed after the renderer_ that uses it.
GameWindow::GameWindow(engine::Runtime& runtime, std::unique_ptr<Window> window)
    : runtime_(runtime),
      window_(std::move(window)),
      renderer_(window_->Renderer(), FontLocator::Find()) {
  FitScreen();
  SDL_StartTextInput();
}

GameWindow::~GameWindow() {
  SDL_StopTextInput();
}

void GameWindow::FitScreen() {
  // Both get the same drawable size, so a pointer position and the camera speak of the same
  // pixels.
  events_.SetScreen(window_->WindowSize(), window_->DrawableSize());
  runtime_.GetCamera().SetScreenSize(window_->DrawableSize());
}

GameWindow::Requests GameWindow::Poll() {
  Requests requests;
  // Empties the whole queue, so several events can add to one Requests.
  for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
    switch (events_.Translate(event, runtime_.GetInput())) {
      case EventOutcome::kQuit:
        requests.quit = true;
        break;
      case EventOutcome::kResized:
        FitScreen();
        break;
      case EventOutcome::kScreenshot:
        requests.screenshot = true;
        break;
      case EventOutcome::kTexturesLost:
        renderer_.DropTextures();
        break;
      case EventOutcome::kNone:
        break;
    }
  }
  return requests;
}

void GameWindow::Draw() {
  if (engine::Scene* scene = runtime_.Scenes().Active()) {
    renderer_.Draw(*scene, runtime_.GetCamera(), runtime_.GetResources());
  }
}

}  // namespace torchward::sdl
