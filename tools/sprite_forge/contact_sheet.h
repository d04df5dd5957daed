#pragma once

#include <vector>

#include "rgba_image.h"

namespace torchward::forge {

// Every picture side by side on a dark card-coloured ground, in rows of `columns`, each
// grown `zoom` times: one image to look over the whole set at once. Only for review; the
// game never reads it.
RgbaImage ContactSheet(const std::vector<RgbaImage>& images, int columns, int zoom);

}  // namespace torchward::forge
