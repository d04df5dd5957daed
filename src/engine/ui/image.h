#pragma once

#include <string>

#include "engine/color.h"
#include "engine/component.h"

namespace torchward::engine {

// A picture (a sprite by resource path) or, with no sprite, a plain panel of its colour,
// drawn over the node's rectangle.
class Image : public Component {
 public:
  Image() = default;
  explicit Image(std::string sprite, Color color = Color::White())
      : sprite_(std::move(sprite)), color_(color) {}

  const std::string& Sprite() const { return sprite_; }
  void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  // Keep the picture's proportions inside the rectangle.
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }
  // Whether it catches clicks, shielding the controls below it.
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool catches) { raycastTarget_ = catches; }

 private:
  std::string sprite_;
  Color color_ = Color::White();
  bool preserveAspect_ = false;
  bool raycastTarget_ = true;
};

}  // namespace torchward::engine
