#pragma once

#include <chrono>

namespace torchward::engine {

// The device's clock: what time it is now, in UTC, and how far the device's local time is
// from UTC. The daily reward calendar reads it through CurrentClock(), so that a test or the
// headless driver can put the device on any date (SettableClock) while the game reads the
// system's. Main thread only.
class Clock {
 public:
  virtual ~Clock() = default;

  virtual std::chrono::sys_seconds Now() const = 0;
  // Local time minus UTC at that moment: the device's time zone, summer time included.
  virtual std::chrono::seconds UtcOffset(std::chrono::sys_seconds moment) const = 0;
};

// The operating system's clock and time zone.
const Clock& SystemClock();

// The clock the live runtime's services provide, else the system's.
const Clock& CurrentClock();

}  // namespace torchward::engine
