#pragma once

#include <chrono>

#include "engine/clock.h"

namespace torchward::engine {

class Time;

// A device clock that tests and the headless driver put on a date of their choosing. From the
// moment it is set it runs on with the game time of the frames (in whole seconds), so a script
// that waits a minute of frames finds the clock a minute later. Its time zone is UTC unless
// told otherwise.
class SettableClock final : public Clock {
 public:
  // Requires `time` (the runtime's frame clock) to outlive this clock.
  SettableClock(const Time& time, std::chrono::sys_seconds now);

  void Set(std::chrono::sys_seconds now);
  void SetUtcOffset(std::chrono::seconds offset) { utcOffset_ = offset; }

  std::chrono::sys_seconds Now() const override;
  std::chrono::seconds UtcOffset(std::chrono::sys_seconds /*moment*/) const override {
    return utcOffset_;
  }

 private:
  const Time& time_;
  std::chrono::sys_seconds setTo_;
  double gameTimeWhenSet_ = 0;
  std::chrono::seconds utcOffset_{0};
};

}  // namespace torchward::engine
