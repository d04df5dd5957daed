#pragma once

#include <map>
#include <string>
#include <unordered_set>

#include "platform/sdl/font_locator.h"
#include "platform/sdl/sdl_handles.h"

namespace torchward::sdl {

// The opened fonts: one face per font file, opened when first asked for and set to the pixel
// size each caller asks for. A face opened once for every size keeps one copy of the font's
// tables in memory (a face per size would hold one each) and opens no file after the first.
// Requires TTF_Init. A font file that cannot be opened is warned about once and then gives no
// font.
class FontSet {
 public:
  explicit FontSet(FontFiles files) : files_(std::move(files)) {}

  // Null when the face cannot be opened. The font is at that size until the next call: use it
  // before asking for another size.
  TTF_Font* Get(bool bold, int pixelSize);
  const FontFiles& Files() const { return files_; }

 private:
  struct Face {
    FontHandle font;
    int pixelSize = 0;
  };

  FontFiles files_;
  std::map<std::string, Face> faces_;  // by file: the bold face may be the regular one
  std::unordered_set<std::string> failed_;
};

}  // namespace torchward::sdl
