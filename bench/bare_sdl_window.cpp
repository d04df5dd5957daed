// The yardstick of the start-up benchmark: the least an SDL2 game must do before its first
// frame. It opens a window and a renderer as the game does, presents one cleared frame and
// exits. With $TORCHWARD_FIRST_FRAME_CLOCK set it prints the steady clock at that present,
// in the game's format.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int /*argc*/, char** /*argv*/) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "bare_sdl_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540,
                                        960, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window == nullptr) {
    std::fprintf(stderr, "bare_sdl_window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer == nullptr) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer == nullptr) {
    std::fprintf(stderr, "bare_sdl_window: %s\n", SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 1;
  }
  for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
  }
  SDL_SetRenderDrawColor(renderer, 22, 18, 29, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  if (std::getenv("TORCHWARD_FIRST_FRAME_CLOCK") != nullptr) {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf(
        "first-frame-clock-ns %lld\n",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    std::fflush(stdout);
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
