#pragma once

namespace torchward::engine {

enum class Ease { kLinear, kInQuad, kOutQuad, kInOutQuad, kOutCubic, kInBack, kOutBack };

// Maps linear progress from 0 to 1 onto the curve; 0 and 1 map to themselves.
float ApplyEase(Ease ease, float t);

}  // namespace torchward::engine
