/*
 * Gives a file that cannot be used a second name beside the first. The name is chosen from the UTC
 * time of the engine's clock; then a hard link is tried, and only when that fails are the caller's
 * bytes written out. A failed link or write comes back as an empty result with a reason.
 */
#include "engine/damaged_file_copy.h"

#include <chrono>
#include <ctime>
#include <exception>
#include <system_error>

#include "engine/atomic_file.h"
#include "engine/clock.h"
#include "engine/system_files.h"
#include "engine/system_time.h"

namespace torchward::engine {

std::filesystem::path FreeDamagedCopyName(const std::filesystem::path& path) {
  const std::tm utc = UtcTimeParts(std::chrono::system_clock::to_time_t(CurrentClock().Now()));
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  const std::filesystem::path damaged = path.string() + ".damaged-" + stamp;
  std::filesystem::path target = damaged;
  std::error_code ignored;
  // The stamp counts whole seconds, so copies made within one second need the suffix. A query that
  // fails reads as not existing and ends the loop.
  for (int n = 2; std::filesystem::exists(target, ignored); ++n) {
    target = damaged.string() + "-" + std::to_string(n);
  }
  return target;
}

std::optional<std::filesystem::path> KeepDamagedCopy(const std::filesystem::path& path,
                                                     const std::optional<std::string>& bytes,
                                                     std::string& whyNot) {
  const std::filesystem::path target = FreeDamagedCopyName(path);
  const std::error_code linkFailed = HardLink(path, target);
  if (!linkFailed) {
    return target;
  }
  if (!bytes) {
    whyNot = "cannot link it (" + linkFailed.message() + ") and cannot read it";
    return std::nullopt;
  }
  try {
    WriteFileAtomically(target, *bytes);
    return target;
  } catch (const std::exception& error) {
    whyNot = error.what();
    return std::nullopt;
  }
}

}  // namespace torchward::engine
