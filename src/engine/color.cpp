/*
 * Turns text into a Color: a leading '#' sends the rest to ParseHex, and anything else, empty text
 * included, is looked up by name without regard to case.
 */
#include "engine/color.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace torchward::engine {
namespace {

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  // The cast to unsigned char matters because tolower is undefined for negative values other than
  // EOF.
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower >= 'a' && lower <= 'f') {
    return lower - 'a' + 10;
  }
  return std::nullopt;
}

std::optional<Color> ParseHex(std::string_view digits) {
  if (digits.size() != 6 && digits.size() != 8) {
    return std::nullopt;
  }
  // Alpha starts at 255, so six digits give an opaque colour.
  std::array<std::uint8_t, 4> bytes{0, 0, 0, 255};
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    const auto high = HexDigit(digits[i]);
    const auto low = HexDigit(digits[i + 1]);
    if (!high || !low) {
      return std::nullopt;
    }
    // Two digits make one byte: "80" gives 8 * 16 + 0 = 128, stored at index i / 2.
    bytes[i / 2] = static_cast<std::uint8_t>(*high * 16 + *low);
  }
  return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
  if (!text.empty() && text.front() == '#') {
    return ParseHex(text.substr(1));
  }
  static const std::array<std::pair<std::string_view, Color>, 14> kNamed{{
      {"white", White()},
      {"black", Black()},
      {"red", Red()},
      {"green", Green()},
      {"blue", {0, 0, 1, 1}},
      {"yellow", Yellow()},
      {"orange", FromBytes(255, 165, 0)},
      {"purple", FromBytes(128, 0, 128)},
      {"cyan", {0, 1, 1, 1}},
      {"magenta", {1, 0, 1, 1}},
      {"grey", {0.5f, 0.5f, 0.5f, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}},
      {"brown", FromBytes(165, 42, 42)},
      {"lime", FromBytes(0, 255, 0)},
  }};
  std::string lower(text);
  for (char& c : lower) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  for (const auto& [name, color] : kNamed) {
    // The whole text must match, so a name with spaces around it is not found.
    if (name == lower) {
      return color;
    }
  }
  return std::nullopt;
}

}  // namespace torchward::engine
