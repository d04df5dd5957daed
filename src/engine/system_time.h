#pragma once

#include <ctime>

namespace torchward::engine {

// The calendar fields (year, month, day, time of day) of a moment in UTC, for time stamps in
// file names. Safe to call from any thread.
std::tm UtcTimeParts(std::time_t moment);

}  // namespace torchward::engine
