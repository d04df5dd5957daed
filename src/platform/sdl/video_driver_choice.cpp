/*
 * Narrows a list of SDL driver names to those that can show a window; the Wayland check reads
 * environment variables only and opens no connection.
 */
#include "platform/sdl/video_driver_choice.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace torchward::sdl {
namespace {

// A variable set to an empty string counts as unset.
bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

bool VideoDriverChoice::ShowsNothing(std::string_view driver) {
  static constexpr std::array<std::string_view, 3> kUnseen = {"offscreen", "dummy", "evdev"};
  return std::ranges::find(kUnseen, driver) != kUnseen.end();
}

std::string VideoDriverChoice::Showing(std::span<const std::string_view> available,
                                       bool waylandReachable) {
  std::string drivers;
  for (std::string_view driver : available) {
    if (ShowsNothing(driver) || (driver == "wayland" && !waylandReachable)) {
      continue;
    }
    // The comma precedes every kept name but the first, so "x11", "offscreen", "dummy" gives "x11"
    // with no stray comma.
    if (!drivers.empty()) {
      drivers += ',';
    }
    drivers += driver;
  }
  return drivers;
}

bool VideoDriverChoice::WaylandReachable() {
  const char* display = std::getenv("WAYLAND_DISPLAY");
  // A relative WAYLAND_DISPLAY does not count alone, because it is looked up inside
  // XDG_RUNTIME_DIR.
  return Set("WAYLAND_SOCKET") || (display != nullptr && display[0] == '/') ||
         Set("XDG_RUNTIME_DIR");
}

}  // namespace torchward::sdl
