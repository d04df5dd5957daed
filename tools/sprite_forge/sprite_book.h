#pragma once

#include <optional>
#include <string>
#include <vector>

#include "key_grid.h"

namespace torchward::forge {

// One picture to write: where it goes and how it is drawn.
struct Sprite {
  std::string path;  // the resource path, e.g. "Sprites/Heroes/knight" (no extension)
  KeyGrid keys;      // before the outline, so that a later sprite can start from it
  int scale = 1;
  std::optional<char> outline;
  std::string origin;  // "file:line" of its "sprite" line, for messages
};

// Reads the art files: text grids with a few directives, one sprite after another.
//
//   sprite Sprites/Heroes/knight    starts a sprite (its resource path)
//   scale 4                         each grid pixel becomes a 4x4 block
//   outline k                       clear pixels touching the shape get key 'k'
//   canvas 32 32                    starts from a clear grid of that size
//   from Sprites/Enemies/skelly     starts from an earlier sprite's keys
//   swap 345 yZW                    recolours: '3' becomes 'y', '4' 'Z', '5' 'W'
//   stretch 40 56 8                 nine-slice resize keeping 8-pixel corners
//   flip                            mirrors the whole grid left to right
//   grid [mirror] [at X Y|center]   rows of keys up to "end"; "mirror" rows are a left half
//
// The first grid of a sprite without canvas or from is its canvas; later grids overlay it,
// their '.' showing what is below and '_' clearing it. '#' starts a comment line.
class SpriteBook {
 public:
  // Adds the sprites of one file. Throws std::runtime_error naming the file and line.
  void Read(const std::string& text, const std::string& fileName);

  const std::vector<Sprite>& Sprites() const { return sprites_; }
  const Sprite* Find(const std::string& path) const;

 private:
  std::vector<Sprite> sprites_;
};

}  // namespace torchward::forge
