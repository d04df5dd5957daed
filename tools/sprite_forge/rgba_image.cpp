/*
 * Keeps an image as four bytes per pixel, row after row, and can paint it from keys or blend
 * another image onto it. Writing a pixel checks its bounds, but reading one relies on the caller
 * to stay inside, which is why drawing tests the target position before it reads.
 */
#include "rgba_image.h"

#include <stdexcept>

namespace torchward::forge {

RgbaImage::RgbaImage(int width, int height, Rgba fill) : width_(width), height_(height) {
  if (width < 0 || height < 0) {
    throw std::invalid_argument("an image cannot have a negative size");
  }
  bytes_.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  for (int i = 0; i < width * height; ++i) {
    bytes_.insert(bytes_.end(), {fill.r, fill.g, fill.b, fill.a});
  }
}

RgbaImage RgbaImage::Paint(const KeyGrid& keys, const Palette& palette, int scale) {
  if (scale < 1) {
    throw std::invalid_argument("the scale is at least 1");
  }
  constexpr int kLargest = 4096;
  if (keys.Width() * scale > kLargest || keys.Height() * scale > kLargest) {
    throw std::invalid_argument("a picture is at most 4096 pixels a side");
  }
  RgbaImage image(keys.Width() * scale, keys.Height() * scale);
  for (int y = 0; y < image.height_; ++y) {
    for (int x = 0; x < image.width_; ++x) {
      // Each key fills a square of scale x scale pixels: at scale 2, pixels (2, 0) to (3, 1) take
      // key (1, 0). A key missing from the palette throws here, so no half-painted image is
      // returned.
      image.Set(x, y, palette.Colour(keys.At(x / scale, y / scale)));
    }
  }
  return image;
}

// Needs (x, y) inside the image. In one 10 wide, (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
Rgba RgbaImage::At(int x, int y) const {
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                          static_cast<std::size_t>(x)) *
                         4;
  return Rgba{bytes_[at], bytes_[at + 1], bytes_[at + 2], bytes_[at + 3]};
}

void RgbaImage::Set(int x, int y, Rgba colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    throw std::out_of_range("pixel outside the image");
  }
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                          static_cast<std::size_t>(x)) *
                         4;
  bytes_[at] = colour.r;
  bytes_[at + 1] = colour.g;
  bytes_[at + 2] = colour.b;
  bytes_[at + 3] = colour.a;
}

void RgbaImage::Draw(const RgbaImage& image, int x, int y) {
  for (int sy = 0; sy < image.height_; ++sy) {
    for (int sx = 0; sx < image.width_; ++sx) {
      const int tx = x + sx;
      const int ty = y + sy;
      // Clips pixel by pixel, so x and y may be negative and the image may hang over an edge.
      if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) {
        continue;
      }
      const Rgba top = image.At(sx, sy);
      const Rgba below = At(tx, ty);
      const auto mix = [&](std::uint8_t a, std::uint8_t b) {
        // Weights by the top pixel's alpha: 200 over 100 at alpha 128 gives (25600 + 12700) / 255
        // = 150.
        return static_cast<std::uint8_t>((a * top.a + b * (255 - top.a)) / 255);
      };
      // An opaque ground stays opaque: top alpha 128 gives 128 + 255 * 127 / 255 = 255.
      Set(tx, ty,
          Rgba{mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b),
               static_cast<std::uint8_t>(top.a + below.a * (255 - top.a) / 255)});
    }
  }
}

}  // namespace torchward::forge
