/*
 * Holds a colour as four floats and makes one from constants, bytes or text. Nothing here clamps
 * components to the 0 to 1 range.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace torchward::engine {

// A colour with components from 0 to 1.
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  // Compares floats exactly: a grey of 0.5 differs from one made from byte 128, which is about
  // 0.502.
  constexpr bool operator==(const Color&) const = default;
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  // "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "yellow", ...); none when not understood.
  static std::optional<Color> Parse(std::string_view text);
  static constexpr Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                   std::uint8_t a = 255) {
    return {Unit(r), Unit(g), Unit(b), Unit(a)};
  }

 private:
  // Dividing by 255 rather than 256 makes the top byte exactly 1.
  static constexpr float Unit(std::uint8_t byte) { return static_cast<float>(byte) / 255.0f; }
};

}  // namespace torchward::engine
