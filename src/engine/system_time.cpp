#include "engine/system_time.h"

namespace torchward::engine {

std::tm UtcTimeParts(std::time_t moment) {
  // gmtime_r rather than std::gmtime, whose result is shared by every thread.
  std::tm parts{};
  gmtime_r(&moment, &parts);
  return parts;
}

}  // namespace torchward::engine
