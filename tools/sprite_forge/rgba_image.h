#pragma once

#include <cstdint>
#include <vector>

#include "key_grid.h"
#include "palette.h"

namespace torchward::forge {

// Straight (not premultiplied) 8-bit RGBA pixels, row by row from the top: what the PNG
// encoder writes.
class RgbaImage {
 public:
  RgbaImage() = default;
  RgbaImage(int width, int height, Rgba fill = {});

  // The keys in colour, each pixel grown to a scale x scale block (nearest neighbour).
  static RgbaImage Paint(const KeyGrid& keys, const Palette& palette, int scale);

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rgba At(int x, int y) const;
  void Set(int x, int y, Rgba colour);
  // Copies `image` with its left-top corner at (x, y), blending by its alpha; the parts that
  // fall outside are dropped.
  void Draw(const RgbaImage& image, int x, int y);
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace torchward::forge
