/*
 * Computes each easing curve as a polynomial in t, without clamping t.
 */
#include "engine/ease.h"

namespace torchward::engine {

float ApplyEase(Ease ease, float t) {
  constexpr float kBack = 1.70158f;
  switch (ease) {
    case Ease::kLinear:
      return t;
    case Ease::kInQuad:
      return t * t;
    case Ease::kOutQuad:
      return t * (2 - t);
    case Ease::kInOutQuad:
      // The halves meet at t = 0.5, where both give 0.5.
      return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::kOutCubic: {
      const float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::kInBack:
      return t * t * ((kBack + 1) * t - kBack);
    case Ease::kOutBack: {
      const float u = t - 1;
      // Overshoots before settling: t = 0.5 gives about 1.088.
      return u * u * ((kBack + 1) * u + kBack) + 1;
    }
  }
  return t;
}

}  // namespace torchward::engine
