/*
 * Converts between world and screen points using one scale for both axes and an offset that
 * centres the design.
 */
#include "engine/camera.h"

#include <algorithm>
#include <limits>

namespace torchward::engine {

float Camera::Scale() const {
  if (designSize_.x <= 0 || designSize_.y <= 0) {
    return 1;
  }
  // The smaller ratio lets both sides fit: 540x960 on 1080x2400 gives min(2, 2.5) = 2, and Offset
  // is then (0, 240).
  return std::min(screenSize_.x / designSize_.x, screenSize_.y / designSize_.y);
}

Vec2 Camera::Offset() const {
  const float scale = Scale();
  return {(screenSize_.x - designSize_.x * scale) / 2, (screenSize_.y - designSize_.y * scale) / 2};
}

Vec2 Camera::ScreenToWorld(Vec2 screenPoint) const {
  const float scale = Scale();
  if (scale <= 0) {
    // No screen to speak of (a minimised window): the point lies nowhere on the board.
    return {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
  }
  // Undoes WorldToScreen in reverse order: offset, scale, then origin.
  const Vec2 inDesign = (screenPoint - Offset()) * (1 / scale);
  return inDesign - designSize_ * 0.5f;
}

Vec2 Camera::WorldToScreen(Vec2 worldPoint) const {
  return (worldPoint + designSize_ * 0.5f) * Scale() + Offset();
}

}  // namespace torchward::engine
