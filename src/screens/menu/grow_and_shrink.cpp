/*
 * Keeps a node's scale swinging by chaining tweens, each one starting the opposite one when it
 * completes.
 */
#include "screens/menu/grow_and_shrink.h"

#include "engine/node.h"
#include "engine/runtime.h"

namespace torchward {

void GrowAndShrink::Start() {
  _initialScale = GetNode().LocalScale().x;
  Grow();
}

void GrowAndShrink::OnDestroy() {
  if (tween_) {
    tween_->Kill();
  }
}

void GrowAndShrink::Grow() {
  ScaleTo(_scaleCeiling, &GrowAndShrink::Shrink);
}

void GrowAndShrink::Shrink() {
  ScaleTo(_scaleFloor, &GrowAndShrink::Grow);
}

void GrowAndShrink::ScaleTo(float factor, void (GrowAndShrink::*then)()) {
  // Both targets come from the starting scale, so repeated cycles do not drift: from 2, the
  // defaults give 2.2 and 1.8.
  const float scale = _initialScale * factor;
  tween_ = GetRuntime().Tweens().Scale(GetNode(), {scale, scale, scale}, _speed);
  tween_->OnComplete([self = engine::MakeRef(*this), then] {
    if (GrowAndShrink* live = self.Get()) {
      (live->*then)();
    }
  });
}

}  // namespace torchward
