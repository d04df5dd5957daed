/*
 * Feeds two running clocks from each frame's length, counting negative lengths as zero and capping
 * before scaling.
 */
#include "engine/time.h"

#include <algorithm>

namespace torchward::engine {

void Time::Advance(double realSeconds) {
  const double real = std::max(0.0, realSeconds);
  unscaledDeltaTime_ = real;
  realtime_ += real;
  deltaTime_ = std::min(real, kMaximumDeltaTime) * timeScale_;
  time_ += deltaTime_;
  ++frameCount_;
}

}  // namespace torchward::engine
