/*
 * Parses the art text line by line into the book's sprites. Each line is either a row of the open
 * grid or a directive, and directives act on the current sprite at once, so their order in the
 * file decides the picture: a swap or flip changes only what has been drawn so far. Scale and
 * outline are merely stored, leaving the keys plain for a later sprite to copy. Sprites from
 * earlier Read calls stay in the list, so a file can build on those read before it. Errors leave
 * Read prefixed with file and line.
 */
#include "sprite_book.h"

#include <sstream>
#include <stdexcept>

namespace torchward::forge {
namespace {

// Carriage returns count as blank, so files with Windows line ends parse alike.
std::string Trimmed(const std::string& line) {
  const std::size_t first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos) {
    return {};
  }
  return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

// Takes the next word's leading integer and throws if there is none or it overflows int; `what`
// completes the message.
int ReadInt(std::istringstream& words, const char* what) {
  int value = 0;
  if (!(words >> value)) {
    throw std::invalid_argument(std::string("expected ") + what);
  }
  return value;
}

// Where a grid goes on its sprite, as its "grid" line says.
struct Placement {
  bool mirror = false;
  bool centre = false;
  int x = 0;
  int y = 0;
};

// Options may come in any order. A repeated "at" replaces the earlier one, and "center" wins over
// "at" when closeGrid works out the position.
Placement ReadPlacement(std::istringstream& words) {
  Placement placement;
  std::string word;
  while (words >> word) {
    if (word == "mirror") {
      placement.mirror = true;
    } else if (word == "center") {
      placement.centre = true;
    } else if (word == "at") {
      placement.x = ReadInt(words, "the x of \"at\"");
      placement.y = ReadInt(words, "the y of \"at\"");
    } else {
      throw std::invalid_argument("unknown grid option \"" + word + "\"");
    }
  }
  return placement;
}

// Column x lands in column width - 1 - x: in a 5-wide grid 0 goes to 4 and 2 stays. The width is
// unchanged, unlike with "mirror", whose rows are only a left half.
KeyGrid Flipped(const KeyGrid& grid) {
  KeyGrid flipped(grid.Width(), grid.Height());
  for (int y = 0; y < grid.Height(); ++y) {
    for (int x = 0; x < grid.Width(); ++x) {
      flipped.Set(grid.Width() - 1 - x, y, grid.At(x, y));
    }
  }
  return flipped;
}

}  // namespace

// The pointer goes into sprites_, so it holds only until another sprite is added.
const Sprite* SpriteBook::Find(const std::string& path) const {
  for (const Sprite& sprite : sprites_) {
    if (sprite.path == path) {
      return &sprite;
    }
  }
  return nullptr;
}

void SpriteBook::Read(const std::string& text, const std::string& fileName) {
  std::istringstream lines(text);
  std::string raw;
  int number = 0;
  Sprite* current = nullptr;
  // A grid being read: whether one is open, its placement and the rows so far. (A plain flag,
  // not an optional: GCC 12 at -O3 warns falsely of uninitialised reads through one here.)
  bool open = false;
  Placement placement;
  std::vector<std::string> rows;
  int gridStart = 0;

  const auto where = [&](int line) { return fileName + ":" + std::to_string(line); };
  const auto closeGrid = [&]() {
    KeyGrid grid = KeyGrid::FromRows(rows);
    if (placement.mirror) {
      grid = grid.Mirrored();
    }
    if (grid.Empty()) {
      throw std::invalid_argument("the grid has no rows");
    }
    // With nothing below, there is nothing to place against. "at 0 0" still passes, as it equals
    // the default placement.
    if (current->keys.Empty()) {
      if (placement.centre || placement.x != 0 || placement.y != 0) {
        throw std::invalid_argument("a placed grid needs a canvas below it");
      }
      current->keys = grid;
    } else {
      int x = placement.x;
      int y = placement.y;
      if (placement.centre) {
        // An odd leftover puts the spare pixel on the right or bottom: an 11-wide grid on a
        // 32-wide canvas starts at 21 / 2 = 10.
        x = (current->keys.Width() - grid.Width()) / 2;
        y = (current->keys.Height() - grid.Height()) / 2;
      }
      current->keys.Overlay(grid, x, y);
    }
    // Cleared only once the grid is accepted: while it is set, the catch below reports gridStart
    // instead of the last line read.
    open = false;
    rows.clear();
  };

  try {
    while (std::getline(lines, raw)) {
      ++number;
      const std::string line = Trimmed(raw);
      // Tested before comments and directives, so inside a grid a line starting with '#' is a row
      // of keys.
      if (open) {
        if (line == "end") {
          closeGrid();
        } else if (line.empty()) {
          throw std::invalid_argument("a blank line inside a grid");
        } else {
          rows.push_back(line);
        }
        continue;
      }
      if (line.empty() || line.front() == '#') {
        continue;
      }
      std::istringstream words(line);
      std::string directive;
      words >> directive;
      if (directive == "sprite") {
        std::string path;
        if (!(words >> path)) {
          throw std::invalid_argument("a sprite needs its resource path");
        }
        if (Find(path) != nullptr) {
          throw std::invalid_argument("sprite " + path + " is drawn twice");
        }
        sprites_.push_back(Sprite{path, {}, 1, std::nullopt, where(number)});
        // Taken anew after every push_back, which may move the whole vector.
        current = &sprites_.back();
        continue;
      }
      if (current == nullptr) {
        throw std::invalid_argument("\"" + directive + "\" before the first sprite");
      }
      if (directive == "scale") {
        current->scale = ReadInt(words, "a scale");
        if (current->scale < 1 || current->scale > 16) {
          throw std::invalid_argument("a scale is from 1 to 16");
        }
      } else if (directive == "outline") {
        std::string key;
        if (!(words >> key) || key.size() != 1) {
          throw std::invalid_argument("an outline is one key");
        }
        current->outline = key.front();
      } else if (directive == "canvas") {
        const int width = ReadInt(words, "a width");
        const int height = ReadInt(words, "a height");
        if (width < 1 || height < 1 || width > 512 || height > 512) {
          throw std::invalid_argument("a canvas is from 1 to 512 pixels a side");
        }
        // Replaces whatever the sprite had drawn so far.
        current->keys = KeyGrid(width, height);
      } else if (directive == "from") {
        std::string path;
        words >> path;
        const Sprite* base = Find(path);
        // The current sprite is already in the list, so Find can return it; naming itself is
        // refused here.
        if (base == nullptr || base == current) {
          throw std::invalid_argument("no earlier sprite " + path);
        }
        // Only the keys carry over; scale and outline keep this sprite's own values.
        current->keys = base->keys;
      } else if (directive == "swap") {
        std::string from;
        std::string to;
        if (!(words >> from >> to)) {
          throw std::invalid_argument("a swap needs old keys and new keys");
        }
        current->keys.Swap(from, to);
      } else if (directive == "stretch") {
        const int width = ReadInt(words, "a width");
        const int height = ReadInt(words, "a height");
        const int corner = ReadInt(words, "a corner size");
        if (width > 512 || height > 512) {
          throw std::invalid_argument("a stretch is at most 512 pixels a side");
        }
        current->keys = current->keys.Stretched(width, height, corner);
      } else if (directive == "flip") {
        current->keys = Flipped(current->keys);
      } else if (directive == "grid") {
        placement = ReadPlacement(words);
        open = true;
        gridStart = number;
      } else {
        throw std::invalid_argument("unknown directive \"" + directive + "\"");
      }
    }
    if (open) {
      throw std::invalid_argument("the grid has no \"end\"");
    }
  } catch (const std::exception& error) {
    // A fault of a grid is reported at its "grid" line.
    throw std::runtime_error(where(open ? gridStart : number) + ": " + error.what());
  }
  // Checked last because any later directive may supply the keys. It sits outside the try since
  // origin already holds file and line, and the catch would add a second prefix.
  for (const Sprite& sprite : sprites_) {
    if (sprite.keys.Empty()) {
      throw std::runtime_error(sprite.origin + ": sprite " + sprite.path + " draws nothing");
    }
  }
}

}  // namespace torchward::forge
