/*
 * Moves unreadable files aside under a name stamped with the UTC time, and supplies that time to
 * the history as well; both uses share one formatter over the engine's clock.
 */
#include "screens/run/run_file_aside.h"

#include <chrono>
#include <ctime>
#include <system_error>

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/system_time.h"

namespace torchward {
namespace {

std::string UtcNow(const char* format) {
  const std::tm utc =
      engine::UtcTimeParts(std::chrono::system_clock::to_time_t(engine::CurrentClock().Now()));
  // The longer of the two formats gives 20 characters plus the terminator. strftime returns 0 when
  // a text does not fit, which becomes an empty string.
  char text[32];
  return std::strftime(text, sizeof text, format, &utc) > 0 ? std::string(text) : std::string();
}

}  // namespace

std::optional<std::filesystem::path> SetDamagedFileAside(const std::filesystem::path& file,
                                                         const std::string& reason) {
  const std::filesystem::path damaged = file.string() + ".damaged-" + UtcNow("%Y%m%dT%H%M%SZ");
  std::filesystem::path target = damaged;
  std::error_code error;
  // A second file damaged within the same second gets "-2", the next "-3". If exists fails it
  // returns false, which ends the loop, and rename then sets the error anew.
  for (int n = 2; std::filesystem::exists(target, error); ++n) {
    target = damaged.string() + "-" + std::to_string(n);
  }
  std::filesystem::rename(file, target, error);
  if (error) {
    engine::Log::Error("The damaged file " + file.string() + " (" + reason +
                       ") cannot be set aside: " + error.message());
    return std::nullopt;
  }
  engine::Log::Warning("The file " + file.string() + " is damaged (" + reason +
                       "); it is kept as " + target.string() + " and the game goes on without it");
  return target;
}

std::string UtcIsoNow() {
  return UtcNow("%Y-%m-%dT%H:%M:%SZ");
}

}  // namespace torchward
