#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace torchward::forge {

struct Rgba {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;
};

// The colours every sprite shares, one per key character. The art files name keys, never
// colours, so the whole game's look is tuned here in one place.
class Palette {
 public:
  // Lines of "<key> <rrggbb> [what it is for]"; '#' starts a comment. The clear key '.' is
  // always transparent and may not be redefined. Throws std::invalid_argument naming the line.
  static Palette Parse(const std::string& text);

  bool Has(char key) const;
  // The colour of `key`; throws std::out_of_range for a key the palette lacks.
  Rgba Colour(char key) const;

 private:
  std::array<Rgba, 256> colours_{};
  std::array<bool, 256> defined_{};
};

}  // namespace torchward::forge
