#pragma once

#include <string>

#include "rgba_image.h"

namespace torchward::forge {

// The bytes of a PNG file holding `image` as 8-bit RGBA: one IHDR, one zlib-compressed IDAT
// with no row filters, IEND. The same image always gives the same bytes.
std::string EncodePng(const RgbaImage& image);

}  // namespace torchward::forge
