/*
 * Converts between a `RewardTime` and its round-trip text. Writing shifts the instant by the UTC
 * offset, prints that local time and appends the offset. Reading does the reverse: it takes the
 * fixed-width fields by position, then the optional fraction, then the offset, which is subtracted
 * to get back to UTC. The readers report bad input as an empty optional, which
 * `ParseRoundTripTime` passes on instead of a partial result.
 */
#include "screens/calendar/round_trip_time.h"

#include <cstdio>
#include <cstdlib>

namespace torchward {
namespace {

using namespace std::chrono;

// Reads `length` digits at `at`; none when any is not a digit or the text ends first.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t length) {
  // Checking the length here lets the parser ask for all its fields at fixed positions without
  // first measuring the text.
  if (at + length > text.size()) {
    return std::nullopt;
  }
  int value = 0;
  for (std::size_t i = at; i < at + length; ++i) {
    if (text[i] < '0' || text[i] > '9') {
      return std::nullopt;
    }
    // Builds the number from the left: "07" gives 0, then 7; "14" gives 1, then 14.
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

bool CharAt(std::string_view text, std::size_t at, char expected) {
  return at < text.size() && text[at] == expected;
}

// The offset after the time: "Z", or "+HH:MM" / "-HH:MM" up to 14 hours. `at` is where it
// starts; it must run to the end of the text.
std::optional<minutes> ReadOffset(std::string_view text, std::size_t at) {
  if (at + 1 == text.size() && text[at] == 'Z') {
    return minutes{0};
  }
  // The length test must come first: it guarantees six characters, so reading `text[at]` and
  // `text[at + 3]` stays inside the text. It also refuses anything trailing the offset.
  if (at + 6 != text.size() || (text[at] != '+' && text[at] != '-') || text[at + 3] != ':') {
    return std::nullopt;
  }
  const std::optional<int> hour = Digits(text, at + 1, 2);
  const std::optional<int> minute = Digits(text, at + 4, 2);
  if (!hour || !minute || *hour > 14 || *minute > 59) {
    return std::nullopt;
  }
  const minutes offset = hours{*hour} + minutes{*minute};
  // The sign covers hours and minutes together: "-05:30" is minus 330 minutes, not minus 5 hours
  // plus 30 minutes.
  return text[at] == '-' ? -offset : offset;
}

}  // namespace

std::string FormatRoundTripTime(RewardTime moment, seconds utcOffset) {
  const RewardTime local = moment + utcOffset;
  // `floor` rounds towards the past, so a moment before 1970 still lands on its own day and the
  // time left over is never negative.
  const sys_days day = floor<days>(local);
  const year_month_day date{day};
  const hh_mm_ss<Ticks> time{local - day};
  const auto offsetMinutes = duration_cast<minutes>(utcOffset).count();
  char text[64];
  // The sign is printed on its own and the digits come from the absolute value: -330 minutes gives
  // '-', 05 and 30. Dividing the signed value would put a second minus into the text.
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%07lld%c%02lld:%02lld",
                static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<int>(time.hours().count()),
                static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()),
                static_cast<long long>(time.subseconds().count()), offsetMinutes < 0 ? '-' : '+',
                static_cast<long long>(std::llabs(offsetMinutes) / 60),
                static_cast<long long>(std::llabs(offsetMinutes) % 60));
  return text;
}

std::optional<RewardTime> ParseRoundTripTime(std::string_view text) {
  const std::optional<int> yearNumber = Digits(text, 0, 4);
  const std::optional<int> monthNumber = Digits(text, 5, 2);
  const std::optional<int> dayNumber = Digits(text, 8, 2);
  const std::optional<int> hour = Digits(text, 11, 2);
  const std::optional<int> minute = Digits(text, 14, 2);
  const std::optional<int> second = Digits(text, 17, 2);
  if (!yearNumber || !monthNumber || !dayNumber || !hour || !minute || !second ||
      !CharAt(text, 4, '-') || !CharAt(text, 7, '-') || !CharAt(text, 10, 'T') ||
      !CharAt(text, 13, ':') || !CharAt(text, 16, ':')) {
    return std::nullopt;
  }
  const year_month_day date{year{*yearNumber}, month{static_cast<unsigned>(*monthNumber)},
                            day{static_cast<unsigned>(*dayNumber)}};
  // Digits alone allow values such as month 13 or February 30, which `ok()` refuses. This must
  // pass before the date is turned into `sys_days` below.
  if (*yearNumber < 1 || !date.ok() || *hour > 23 || *minute > 59 || *second > 59) {
    return std::nullopt;
  }
  // The fraction: up to seven digits, each a tenth of the one before.
  std::size_t at = 19;
  Ticks fraction{0};
  if (CharAt(text, at, '.')) {
    ++at;
    // The first digit is worth a million ticks of 100 nanoseconds, so ".5" adds 5,000,000 ticks,
    // half a second, and ".25" adds 2,000,000 + 500,000. The seventh digit is worth one tick; an
    // eighth is refused before it is read.
    std::int64_t scale = 1'000'000;
    const std::size_t first = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
      if (at - first == 7) {
        return std::nullopt;
      }
      fraction += Ticks{(text[at] - '0') * scale};
      scale /= 10;
      ++at;
    }
    if (at == first) {
      return std::nullopt;
    }
  }
  const std::optional<minutes> offset = ReadOffset(text, at);
  if (!offset) {
    return std::nullopt;
  }
  const RewardTime local =
      RewardTime{sys_days{date}} + hours{*hour} + minutes{*minute} + seconds{*second} + fraction;
  // Local time is ahead of UTC for a positive offset, hence the subtraction: 11:00 at +01:00 is
  // 10:00 UTC.
  return local - *offset;
}

}  // namespace torchward
