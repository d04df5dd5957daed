#include "platform/sdl/sdl_library.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"
#include "platform/sdl/video_driver_choice.h"

namespace torchward::sdl {
namespace {

// Narrows SDL's choice of video driver to those a player sees, unless the user made it.
// False when no driver is left to try.
bool ChooseVideoDrivers() {
  if (const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER); asked != nullptr && *asked != '\0') {
    return true;
  }
  const int count = SDL_GetNumVideoDrivers();
  std::vector<std::string_view> available;
  available.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    available.emplace_back(SDL_GetVideoDriver(i));
  }
  const std::string drivers =
      VideoDriverChoice::Showing(available, VideoDriverChoice::WaylandReachable());
  return !drivers.empty() && SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str()) == SDL_TRUE;
}

}  // namespace

SdlLibrary::SdlLibrary() {
  // A phone game: held upright, and mouse clicks are not also touches (nor touches clicks,
  // which EventTranslator drops in any case).
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_APP_NAME, "Torchward");
  if (!ChooseVideoDrivers() || SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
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
  // Audio still running was left for the process's end (SdlAudioOutput::LeaveToProcessExit):
  // SDL_Quit would stop it and wait.
  if (SDL_WasInit(SDL_INIT_AUDIO) != 0) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return;
  }
  SDL_Quit();
}

}  // namespace torchward::sdl
