#pragma once

#include "engine/math.h"

namespace torchward::engine {

// The orthographic main camera. The scene is laid out on a fixed design size (world units are
// design pixels, origin at the centre, y down); the camera scales it to fit the screen and
// letterboxes what is left.
class Camera {
 public:
  static constexpr Vec2 kDefaultDesignSize{540, 960};

  Vec2 DesignSize() const { return designSize_; }
  void SetDesignSize(Vec2 size) { designSize_ = size; }
  Vec2 ScreenSize() const { return screenSize_; }
  void SetScreenSize(Vec2 size) { screenSize_ = size; }

  // Screen pixels per world unit.
  float Scale() const;
  // Where the design rectangle starts on the screen (the letterbox's width and height).
  Vec2 Offset() const;
  Vec2 ScreenToWorld(Vec2 screenPoint) const;
  Vec2 WorldToScreen(Vec2 worldPoint) const;

 private:
  Vec2 designSize_ = kDefaultDesignSize;
  Vec2 screenSize_ = kDefaultDesignSize;
};

}  // namespace torchward::engine
