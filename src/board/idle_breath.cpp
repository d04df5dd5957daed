/*
 * Swings the node's width and height between 0.96 and 1.04 on a sine wave. The phase advances by
 * elapsed time, not by frames, so a breath lasts about 1.67 seconds at any frame rate.
 */
#include "board/idle_breath.h"

#include <cmath>

#include "engine/node.h"
#include "engine/runtime.h"

namespace torchward {

void IdleBreath::Update() {
  constexpr double kBreathsPerSecond = 0.6;
  constexpr double kDepth = 0.04;
  phase_ += GetRuntime().GetTime().DeltaTime() * kBreathsPerSecond * 2 * M_PI;
  if (phase_ > 2 * M_PI) {
    phase_ -= 2 * M_PI;
  }
  const auto scale = static_cast<float>(1 + kDepth * std::sin(phase_));
  GetNode().SetLocalScale({scale, scale, 1});
}

}  // namespace torchward
