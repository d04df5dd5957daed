#pragma once

#include "engine/color.h"

// The colours every screen is drawn in: a night-blue dungeon lit by torch flame.
namespace torchward::palette {

inline constexpr engine::Color kNight = engine::Color::FromBytes(0x16, 0x12, 0x1d);
inline constexpr engine::Color kDusk = engine::Color::FromBytes(0x22, 0x1a, 0x2b);
inline constexpr engine::Color kFlame = engine::Color::FromBytes(0xff, 0xcf, 0x70);
inline constexpr engine::Color kEmber = engine::Color::FromBytes(0xe0, 0x8a, 0x3a);
inline constexpr engine::Color kMist = engine::Color::FromBytes(0xb8, 0xae, 0xc8);
inline constexpr engine::Color kCardBack = engine::Color::FromBytes(0x3a, 0x2f, 0x4a);
inline constexpr engine::Color kCardFace = engine::Color::FromBytes(0x52, 0x42, 0x68);
inline constexpr engine::Color kButton = engine::Color::FromBytes(0xc0, 0x58, 0x2b);
// A button that can no longer be pressed.
inline constexpr engine::Color kSpentButton = engine::Color::FromBytes(0x5a, 0x4a, 0x5e);

}  // namespace torchward::palette
