#pragma once

#include <string>
#include <vector>

namespace torchward::forge {

// A sprite before it has colours: one palette key per pixel, as the art files write it.
// Keeping keys (not colours) until the end lets a sprite start from another one, swap its
// keys for a recolour, and get its outline where the shape ends.
class KeyGrid {
 public:
  // The key of a see-through pixel.
  static constexpr char kClear = '.';
  // In an overlay, the key that clears the pixel below instead of leaving it.
  static constexpr char kErase = '_';

  KeyGrid() = default;
  KeyGrid(int width, int height);

  // Rows of equal length, one key per character. Throws std::invalid_argument when ragged.
  static KeyGrid FromRows(const std::vector<std::string>& rows);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  char At(int x, int y) const;
  void Set(int x, int y, char key);

  // The grid followed by its own mirror image: a left half becomes a symmetric whole.
  KeyGrid Mirrored() const;
  // A nine-slice resize: the `corner`-sized corners stay as drawn, the middle band of each
  // edge and the centre are tiled to fill width x height. Throws when the grid is too small.
  KeyGrid Stretched(int width, int height, int corner) const;
  // Draws `top` with its left-top corner at (x, y); clear keys let this grid show through.
  // Throws std::out_of_range when `top` does not fit.
  void Overlay(const KeyGrid& top, int x, int y);
  // Recolours at once: each key of `from` becomes the key at the same place in `to`.
  void Swap(const std::string& from, const std::string& to);
  // Every clear pixel next to (4-neighbourhood) a drawn one gets `key`: a one-pixel outline.
  void Outline(char key);

 private:
  int width_ = 0;
  int height_ = 0;
  std::string keys_;
};

}  // namespace torchward::forge
