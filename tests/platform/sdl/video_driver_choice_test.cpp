/*
 * Checks which SDL video drivers are tried and how a reachable Wayland compositor is detected.
 * Both tests walk a table of cases: the first passes the driver list and the reachable flag
 * straight in, the second sets three environment variables and asks for the flag.
 */
#include "platform/sdl/video_driver_choice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/scoped_environment.h"

namespace torchward::sdl {
namespace {

using testing::ScopedEnvironment;

TEST(VideoDriverChoice, OnlyDriversThatShowAWindowAreTriedInSdlsOrder) {
  // Drivers without a window are dropped and the rest keep their given order, joined by commas;
  // wayland goes too when it is unreachable.
  const struct {
    std::vector<std::string_view> available;
    bool waylandReachable;
    std::string tried;
  } cases[] = {
      {{"x11", "wayland", "KMSDRM", "offscreen", "dummy", "evdev"}, true, "x11,wayland,KMSDRM"},
      {{"x11", "wayland", "KMSDRM", "offscreen", "dummy", "evdev"}, false, "x11,KMSDRM"},
      {{"wayland", "x11"}, true, "wayland,x11"},
      {{"offscreen", "dummy"}, true, ""},
      {{"wayland", "dummy"}, false, ""},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(VideoDriverChoice::Showing(each.available, each.waylandReachable), each.tried)
        << each.tried;
  }
}

TEST(VideoDriverChoice, WaylandIsReachableWhenItsClientCanFindTheCompositor) {
  // An empty value counts as none. A bare display name is not enough without the runtime folder,
  // but an absolute path is.
  const struct {
    std::optional<std::string> socket;
    std::optional<std::string> display;
    std::optional<std::string> runtimeFolder;
    bool reachable;
  } cases[] = {
      {std::nullopt, std::nullopt, std::nullopt, false},
      {std::nullopt, "wayland-0", std::nullopt, false},  // a name is looked up in the folder
      {std::nullopt, "", "", false},
      {std::nullopt, "/run/user/1000/wayland-0", std::nullopt, true},
      {"5", std::nullopt, std::nullopt, true},
      {std::nullopt, std::nullopt, "/run/user/1000", true},
  };
  for (const auto& each : cases) {
    // Set inside the loop, so each row's values end with its iteration.
    const ScopedEnvironment socket("WAYLAND_SOCKET", each.socket);
    const ScopedEnvironment display("WAYLAND_DISPLAY", each.display);
    const ScopedEnvironment runtimeFolder("XDG_RUNTIME_DIR", each.runtimeFolder);
    EXPECT_EQ(VideoDriverChoice::WaylandReachable(), each.reachable)
        << each.socket.value_or("-") << " " << each.display.value_or("-") << " "
        << each.runtimeFolder.value_or("-");
  }
}

}  // namespace
}  // namespace torchward::sdl
