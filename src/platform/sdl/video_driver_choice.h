#pragma once

#include <span>
#include <string>
#include <string_view>

namespace torchward::sdl {

// Which of SDL's video drivers the windowed game may start on. Left to itself, SDL falls back
// on a driver that shows nothing (offscreen, dummy, evdev) where there is no display, and the
// game would "run" unseen. The game tries only the drivers that put a window before a player,
// in SDL's own order, unless the user named one in SDL_VIDEODRIVER (tests and CI do). Wayland
// is left out when it cannot find a compositor: its library would say so on the terminal.
class VideoDriverChoice {
 public:
  // Whether a window on this driver is seen by nobody.
  static bool ShowsNothing(std::string_view driver);

  // The drivers to try, from SDL's list, joined by commas as SDL_HINT_VIDEODRIVER takes them.
  // Empty when none of them can show a window.
  static std::string Showing(std::span<const std::string_view> available, bool waylandReachable);

  // Whether a Wayland client could find its compositor from this process's environment: a
  // socket handed over, an absolute socket path, or a runtime directory to look in.
  static bool WaylandReachable();
};

}  // namespace torchward::sdl
