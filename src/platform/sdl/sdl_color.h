#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/color.h"

namespace torchward::sdl {

// An engine colour (0 to 1 components) as SDL's bytes.
inline SDL_Color ToSdlColor(engine::Color color) {
  auto byte = [](float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
  };
  return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

}  // namespace torchward::sdl
