#pragma once

#include "platform/sdl/font_set.h"
#include "platform/sdl/text_fit.h"

namespace torchward::sdl {

// The fonts' own measures, through SDL_ttf; the bold face stands in for itself only when it
// opened. A size with no font measures nothing wide and a line one pixel high.
FontMetrics TrueTypeMetrics(FontSet& fonts);

}  // namespace torchward::sdl
