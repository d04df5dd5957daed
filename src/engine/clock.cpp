/*
 * Supplies the time from the operating system unless the current runtime's services hold another
 * Clock. CurrentClock looks this up on each call.
 */
#include "engine/clock.h"

#include <ctime>

#include "engine/runtime.h"

namespace torchward::engine {
namespace {

class OperatingSystemClock final : public Clock {
 public:
  std::chrono::sys_seconds Now() const override {
    // Rounds down to the whole second.
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  }

  std::chrono::seconds UtcOffset(std::chrono::sys_seconds moment) const override {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    // localtime_r rather than std::localtime, whose result is shared by every thread.
    std::tm parts{};
    if (localtime_r(&seconds, &parts) == nullptr) {
      return std::chrono::seconds{0};
    }
    // tm_gmtoff counts seconds east of UTC, so two hours ahead gives 7200.
    return std::chrono::seconds{parts.tm_gmtoff};
  }
};

}  // namespace

const Clock& SystemClock() {
  // Built on the first call and kept until the program exits, so the returned reference stays
  // valid.
  static const OperatingSystemClock clock;
  return clock;
}

const Clock& CurrentClock() {
  if (Runtime* runtime = Runtime::TryCurrent()) {
    if (const Clock* provided = runtime->Services().TryGet<Clock>()) {
      return *provided;
    }
  }
  return SystemClock();
}

}  // namespace torchward::engine
