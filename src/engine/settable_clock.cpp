#include "engine/settable_clock.h"

#include <cmath>

#include "engine/time.h"

namespace torchward::engine {

SettableClock::SettableClock(const Time& time, std::chrono::sys_seconds now) : time_(time) {
  Set(now);
}

void SettableClock::Set(std::chrono::sys_seconds now) {
  setTo_ = now;
  gameTimeWhenSet_ = time_.TimeSinceStart();
}

std::chrono::sys_seconds SettableClock::Now() const {
  // Game time is a sum of frame steps: sixty steps of 1/60 s may fall a hair short of a second.
  constexpr double kRoundingSlack = 1e-6;
  const double elapsed = std::floor(time_.TimeSinceStart() - gameTimeWhenSet_ + kRoundingSlack);
  return setTo_ + std::chrono::seconds{static_cast<std::chrono::seconds::rep>(elapsed)};
}

}  // namespace torchward::engine
