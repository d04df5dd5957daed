#include "platform/sdl/sdl_library.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

#include "engine/log.h"

namespace torchward::sdl {

SdlLibrary::SdlLibrary() {
  // A phone game: held upright, and mouse clicks are not also touches (nor touches clicks,
  // which EventTranslator drops in any case).
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_APP_NAME, "Torchward");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    engine::Log::Error(std::string("Cannot start SDL video: ") + SDL_GetError());
    return;
  }
  if (TTF_Init() != 0) {
    engine::Log::Warning(std::string("Cannot start SDL_ttf; labels are not drawn: ") +
                         TTF_GetError());
  } else {
    ttf_ = true;
  }
  IMG_Init(IMG_INIT_PNG);
  ready_ = true;
}

SdlLibrary::~SdlLibrary() {
  if (!ready_) {
    return;
  }
  IMG_Quit();
  if (ttf_) {
    TTF_Quit();
  }
  SDL_Quit();
}

}  // namespace torchward::sdl
