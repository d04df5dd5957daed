#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace torchward {

// Moments as the daily reward calendar keeps them: 100-nanosecond ticks, the resolution of
// the text it stores them in.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using RewardTime = std::chrono::sys_time<Ticks>;

// The moment in the round-trip form "2025-03-14T11:00:00.0000000+01:00": the local time of
// an offset from UTC, seven digits of fractional seconds, and the offset itself, so that it
// reads back to the same instant wherever it is read.
std::string FormatRoundTripTime(RewardTime moment, std::chrono::seconds utcOffset);

// Reads the round-trip form back (one to seven fraction digits, or none; "Z" for UTC). None
// for any other text, an impossible date, or a year outside 0001 to 9999.
std::optional<RewardTime> ParseRoundTripTime(std::string_view text);

}  // namespace torchward
