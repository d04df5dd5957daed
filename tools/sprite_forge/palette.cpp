/*
 * Turns palette text into two tables indexed by key, one of colours and one of which keys exist.
 * Parsing throws at the first bad line, so a caller gets a complete palette or none. Lookups
 * consult the second table because a zeroed colour alone could not tell an unknown key from the
 * transparent one.
 */
#include "palette.h"

#include <sstream>
#include <stdexcept>

#include "key_grid.h"

namespace torchward::forge {
namespace {

// Plain char may be signed, so a byte such as 0xE9 could give a negative index; as unsigned char
// it is 233.
std::size_t Index(char key) {
  return static_cast<unsigned char>(key);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

}  // namespace

Palette Palette::Parse(const std::string& text) {
  Palette palette;
  // Only marked as defined: its colour stays zeroed, which means alpha 0.
  palette.defined_[Index(KeyGrid::kClear)] = true;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    std::istringstream words(line);
    std::string key;
    std::string hex;
    // Blank and comment lines were already counted, so error messages keep the text's own
    // numbering.
    if (!(words >> key) || key.front() == '#') {
      continue;
    }
    const auto fail = [&](const std::string& why) {
      throw std::invalid_argument("palette line " + std::to_string(number) + ": " + why);
    };
    if (key.size() != 1) {
      fail("a key is one character, not \"" + key + "\"");
    }
    if (key.front() == KeyGrid::kClear || key.front() == KeyGrid::kErase) {
      fail("'.' and '_' are reserved");
    }
    if (palette.defined_[Index(key.front())]) {
      fail("key '" + key + "' is defined twice");
    }
    if (!(words >> hex) || hex.size() != 6) {
      fail("a colour is six hex digits");
    }
    int value[6];
    for (int i = 0; i < 6; ++i) {
      value[i] = HexDigit(hex[static_cast<std::size_t>(i)]);
      if (value[i] < 0) {
        fail("\"" + hex + "\" is not a hex colour");
      }
    }
    const auto channel = [&](int i) {
      // For "ff8000", channel(0) is 15 * 16 + 15 = 255, channel(2) is 128 and channel(4) is 0.
      return static_cast<std::uint8_t>(value[i] * 16 + value[i + 1]);
    };
    palette.colours_[Index(key.front())] = Rgba{channel(0), channel(2), channel(4), 255};
    palette.defined_[Index(key.front())] = true;
  }
  return palette;
}

bool Palette::Has(char key) const {
  return defined_[Index(key)];
}

Rgba Palette::Colour(char key) const {
  if (!Has(key)) {
    throw std::out_of_range(std::string("the palette has no key '") + key + "'");
  }
  return colours_[Index(key)];
}

}  // namespace torchward::forge
