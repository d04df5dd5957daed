/*
 * Holds one-character keys row by row in a single string and builds or alters sprites from them.
 * Reading outside the grid gives the clear key, while writing outside throws, and the outline
 * relies on that difference at the borders. Mirroring and stretching return new grids; overlaying,
 * swapping and outlining change the grid in place.
 */
#include "key_grid.h"

#include <stdexcept>

namespace torchward::forge {

namespace {

// The index of pixel (x, y) of a grid `width` wide; both inside the grid.
std::size_t IndexOf(int x, int y, int width) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
         static_cast<std::size_t>(x);
}

// Runs while the constructor initialises keys_, so a negative size throws before it can turn into
// a huge std::size_t.
std::size_t Area(int width, int height) {
  if (width < 0 || height < 0) {
    throw std::invalid_argument("a grid cannot have a negative size");
  }
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

}  // namespace

KeyGrid::KeyGrid(int width, int height)
    : width_(width), height_(height), keys_(Area(width, height), kClear) {}

KeyGrid KeyGrid::FromRows(const std::vector<std::string>& rows) {
  if (rows.empty()) {
    return {};
  }
  KeyGrid grid(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
  for (std::size_t y = 0; y < rows.size(); ++y) {
    if (rows[y].size() != rows.front().size()) {
      throw std::invalid_argument("row " + std::to_string(y + 1) + " is " +
                                  std::to_string(rows[y].size()) + " wide, the first is " +
                                  std::to_string(rows.front().size()));
    }
    for (std::size_t x = 0; x < rows[y].size(); ++x) {
      grid.Set(static_cast<int>(x), static_cast<int>(y), rows[y][x]);
    }
  }
  return grid;
}

char KeyGrid::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    return kClear;
  }
  return keys_[IndexOf(x, y, width_)];
}

void KeyGrid::Set(int x, int y, char key) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    throw std::out_of_range("pixel " + std::to_string(x) + "," + std::to_string(y) +
                            " is outside the grid");
  }
  keys_[IndexOf(x, y, width_)] = key;
}

KeyGrid KeyGrid::Mirrored() const {
  KeyGrid whole(width_ * 2, height_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      whole.Set(x, y, At(x, y));
      // The mirror repeats the innermost column: from width 3, column 0 also lands in 5 and column
      // 2 in 3, so the result is 6 wide.
      whole.Set(whole.width_ - 1 - x, y, At(x, y));
    }
  }
  return whole;
}

KeyGrid KeyGrid::Stretched(int width, int height, int corner) const {
  const int middleX = width_ - 2 * corner;
  const int middleY = height_ - 2 * corner;
  // The middle must be at least one pixel long because source takes a remainder by its length.
  if (corner < 0 || middleX < 1 || middleY < 1) {
    throw std::invalid_argument("a stretched grid needs a middle beside its corners");
  }
  if (width < 2 * corner || height < 2 * corner) {
    throw std::invalid_argument("the stretched size is smaller than the corners");
  }
  // Each target column (row) reads the source column (row) it stands for.
  const auto source = [corner](int target, int size, int middle, int sourceSize) {
    if (target < corner) {
      return target;
    }
    if (target >= size - corner) {
      // Counts back from the far edge: with corner 2, a source of 5 and a target size of 10,
      // target 8 reads 5 - 2 = 3.
      return sourceSize - (size - target);
    }
    // Tiles from the start of the middle, so the last repeat may be cut short: with corner 2 and
    // middle 3, targets 2 to 6 read 2, 3, 4, 2, 3.
    return corner + (target - corner) % middle;
  };
  KeyGrid stretched(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      stretched.Set(x, y,
                    At(source(x, width, middleX, width_), source(y, height, middleY, height_)));
    }
  }
  return stretched;
}

void KeyGrid::Overlay(const KeyGrid& top, int x, int y) {
  // Checked before drawing starts, so an overlay that does not fit leaves this grid unchanged.
  if (x < 0 || y < 0 || x + top.width_ > width_ || y + top.height_ > height_) {
    throw std::out_of_range("a " + std::to_string(top.width_) + "x" + std::to_string(top.height_) +
                            " overlay at " + std::to_string(x) + "," + std::to_string(y) +
                            " does not fit a " + std::to_string(width_) + "x" +
                            std::to_string(height_) + " grid");
  }
  for (int ty = 0; ty < top.height_; ++ty) {
    for (int tx = 0; tx < top.width_; ++tx) {
      const char key = top.At(tx, ty);
      if (key == kErase) {
        Set(x + tx, y + ty, kClear);
      } else if (key != kClear) {
        Set(x + tx, y + ty, key);
      }
    }
  }
}

void KeyGrid::Swap(const std::string& from, const std::string& to) {
  if (from.size() != to.size()) {
    throw std::invalid_argument("a swap needs as many new keys as old ones");
  }
  for (char& key : keys_) {
    // Each pixel is looked up once, by its old key, so swapping "ab" for "ba" exchanges the two
    // instead of merging them. A key repeated in `from` uses its first place.
    if (const std::size_t at = from.find(key); at != std::string::npos) {
      key = to[at];
    }
  }
}

void KeyGrid::Outline(char key) {
  // Neighbours are read from this copy; otherwise new outline pixels would count as drawn and the
  // outline would spread right and down in the same pass.
  const KeyGrid before = *this;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (before.At(x, y) != kClear) {
        continue;
      }
      if (before.At(x - 1, y) != kClear || before.At(x + 1, y) != kClear ||
          before.At(x, y - 1) != kClear || before.At(x, y + 1) != kClear) {
        Set(x, y, key);
      }
    }
  }
}

}  // namespace torchward::forge
