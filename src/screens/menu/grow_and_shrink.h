#pragma once

#include "engine/component.h"
#include "engine/tween_manager.h"

namespace torchward {

// Makes one object breathe: its scale swells to `_scaleCeiling` times where it started, shrinks
// to `_scaleFloor` times, and swells again, each way over `_speed` seconds, for as long as the
// component lives.
class GrowAndShrink : public engine::Component {
 public:
  float _speed = 1.0f;
  float _scaleCeiling = 1.1f;
  float _scaleFloor = 0.9f;
  // The object's x scale when the breathing starts.
  float _initialScale = 1.0f;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Grow();
  void Shrink();
  void ScaleTo(float factor, void (GrowAndShrink::*then)());

  engine::TweenHandle tween_;
};

}  // namespace torchward
